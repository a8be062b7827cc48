#pragma once

namespace lumifolio {

class SectionPages;
struct StageInputs;

// Opens the pages of every section and adds each photo's entry, at the size its photo shows.
void writeSectionPages(const StageInputs &stage, SectionPages &pages);

// Ends the pages of every section, once the photos' own pages are written.
void closeSectionPages(const StageInputs &stage, SectionPages &pages);

} // namespace lumifolio
