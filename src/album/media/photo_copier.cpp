#include "album/media/photo_copier.h"

#include "album/media/photo_copy.h"
#include "album/rebuild/build_context.h"

#include <utility>

namespace lumifolio {

namespace {

// Copies waiting at most: enough to keep a thread busy, few enough to hold little.
constexpr std::size_t MostWaiting = 256;

} // namespace

PhotoCopier::PhotoCopier(const BuildContext &build, std::function<bool()> stopRequested)
    : build_(build), copies_(build.pool, std::move(stopRequested), WorkInOrder<void>::InSequence)
{}

void PhotoCopier::copy(const QString &photoPath, const QString &target)
{
    copies_.takeFinished();
    if (copies_.size() >= MostWaiting)
        copies_.takeOldest();
    copies_.start([&build = build_, photoPath, target] { copyPhotoOfTree(build, photoPath, target); });
}

void PhotoCopier::finish()
{
    while (!copies_.isEmpty())
        copies_.takeOldest();
}

} // namespace lumifolio
