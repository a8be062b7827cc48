#include "album/media/photo_copier.h"

#include "album/host/build_failure.h"
#include "album/media/photo_copy.h"
#include "album/rebuild/build_context.h"

#include <utility>

namespace lumifolio {

namespace {

// Copies per batch: few enough that a stop waits for little, enough that handing a batch over
// costs little beside making its copies.
constexpr std::size_t BatchSize = 16;
// Batches waiting at most: enough to keep a thread busy, few enough to hold little.
constexpr std::size_t MostWaiting = 16;

} // namespace

PhotoCopier::PhotoCopier(const BuildContext &build, std::function<bool()> stopRequested)
    : build_(build), copying_(build.pool, std::move(stopRequested), WorkInOrder<void>::InSequence)
{
    gathering_.reserve(BatchSize);
}

PhotoCopier::~PhotoCopier()
{
    *stopping_ = true;
}

void PhotoCopier::copy(const QString &photoPath, const QString &target)
{
    copying_.takeFinished();
    gathering_.push_back({photoPath, target});
    // At once when nothing is being copied: large photos are copied while the stage goes on, as
    // soon as it meets them.
    if (gathering_.size() < BatchSize && !copying_.isEmpty())
        return;
    startCopying();
    if (copying_.size() > MostWaiting)
        copying_.takeOldest();
}

void PhotoCopier::finish()
{
    if (!gathering_.empty())
        startCopying();
    while (!copying_.isEmpty())
        copying_.takeOldest();
}

void PhotoCopier::startCopying()
{
    copying_.start([&build = build_, stopping = stopping_, copies = std::exchange(gathering_, {})] {
        for (const Copy &copy : copies) {
            if (*stopping)
                throw BuildCancelled{};
            copyPhotoOfTree(build, copy.photoPath, copy.target);
        }
    });
    gathering_.reserve(BatchSize);
}

} // namespace lumifolio
