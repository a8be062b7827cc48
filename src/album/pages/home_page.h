#pragma once

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct WalkState;

// Writes the album's home page: banner, one link per section met in the first pass, and the
// cover photo when there is one.
void writeHomePage(BuildContext &build, const AlbumPlan &plan, const WalkState &walk);

} // namespace lumifolio
