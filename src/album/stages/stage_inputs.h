#pragma once

#include "album/host/build_progress.h"

#include <QtGlobal>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct TreePlan;
class BuildHost;

// What every stage of a build works from and reports to.
struct StageInputs {
    BuildContext &build;
    const AlbumPlan &plan;
    const TreePlan &tree;
    BuildHost &host;
};

// Tells the host that the stage has come to the photo (by its index in the plan), unless the
// host asks to stop: then throws BuildCancelled.
void reachPhoto(const StageInputs &stage, BuildStep step, qsizetype photo);

} // namespace lumifolio
