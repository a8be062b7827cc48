#pragma once

namespace lumifolio {

class SectionPages;
struct BuildReport;
struct StageInputs;

// The thumbnails, after the section pages' entries: only making a thumbnail shows whether its
// photo can be decoded, which decides what the thumbnail page's cell shows. So the cells wait
// in the section pages and are written here, once the thumbnails are made.
void makeThumbnails(const StageInputs &stage, SectionPages &pages, BuildReport &report);

// The web-sized copies, the cover photo's first.
void makeWebCopies(const StageInputs &stage, BuildReport &report);

} // namespace lumifolio
