/*
 * Checks for cancellation before reporting, so a stopped build throws BuildCancelled without a
 * further progress call; the host gets the zero-based index as a count from 1.
 */
#include "album/stages/stage_inputs.h"

#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/scan/tree_plan.h"

namespace lumifolio {

void reachPhoto(const StageInputs &stage, BuildStep step, qsizetype photo)
{
    if (stage.host.cancelled())
        throw BuildCancelled{};
    const TreePlan &tree = stage.tree;
    stage.host.progress({step, tree.pathOf(tree.photos.at(photo)), int(photo + 1), int(tree.photos.size())});
}

} // namespace lumifolio
