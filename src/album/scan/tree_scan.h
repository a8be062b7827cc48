#pragma once

#include "album/scan/tree_plan.h"

#include <QString>

namespace lumifolio {

struct AlbumPlan;
class BuildHost;

// Lists the photo tree once, before anything is written, into the plan of the album: every
// JPEG photo, names in ascending order ignoring letter case (by the date taken, when the album
// is ordered so), each given its name in the album. skipFolder is a folder inside the tree
// never to enter: the album being built, when it lies there. Throws BuildFailure naming the
// first photo that cannot be read, BuildCancelled when the host asks to stop.
TreePlan scanTree(const AlbumPlan &plan, const QString &skipFolder, BuildHost &host);

// Lists the tree again, at the end of the build: a folder whose photos are not those the
// scan met stops the build (treeChanged), since the pages written link by what the scan met.
void checkTreeUnchanged(const AlbumPlan &plan, const QString &skipFolder, const TreePlan &tree);

} // namespace lumifolio
