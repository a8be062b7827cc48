#pragma once

namespace lumifolio {

struct AlbumSettings;
struct BuildContext;
struct WalkState;

// Writes the album's home page: banner, one link per section met in the first pass, and the
// cover photo when there is one.
void writeHomePage(BuildContext &build, const AlbumSettings &settings, const WalkState &walk);

} // namespace lumifolio
