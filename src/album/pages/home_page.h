#pragma once

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct TreePlan;

// Writes the album's home page: banner, one link per section of the plan, and the cover photo
// when there is one.
void writeHomePage(BuildContext &build, const AlbumPlan &plan, const TreePlan &tree);

} // namespace lumifolio
