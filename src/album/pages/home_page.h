#pragma once

namespace lumifolio {

struct AlbumSettings;
struct BuildContext;
struct TreePlan;

// Writes the album's home page: banner, one link per section of the plan, and the cover photo
// when there is one.
void writeHomePage(BuildContext &build, const AlbumSettings &settings, const TreePlan &plan);

} // namespace lumifolio
