#pragma once

namespace lumifolio {

struct AlbumPlan;
struct BuildReport;
struct StageInputs;
struct TreePlan;

// Whether the album shows pictures other than JPEGs, or videos, which pages show through a
// JPEG made of them; a HEIF cover photo too.
bool convertsPictures(const AlbumPlan &plan, const TreePlan &tree);

// The JPEGs the pages show of the pictures of other kinds (at the Photo Size, else whole) and
// the videos' poster frames, and of a HEIF cover photo. What cannot be read is named in the
// report.
void convertPictures(const StageInputs &stage, BuildReport &report);

// The videos and Live Photos' clips into the album's Videos folder, as browsers play them:
// copied as they are where they play, else converted; with a Photo Size, nothing published
// keeps the place it was taken. A video that cannot be made is named in the report.
void publishVideos(const StageInputs &stage, BuildReport &report);

} // namespace lumifolio
