#include "album/time_left.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <atomic>

namespace lumifolio {

namespace {

// What one photo costs in each stage, next to a photo of the last walk, which copies it and
// writes its two pages. Measured over 3,000 photos of 2 KB, 300 of 1 MB and 80,000 of 300
// bytes, first builds and rebuilds: the look 0.05-0.12, the walks 0.01-0.03, 0.02-0.12, 0.03-0.05.
constexpr std::array<double, 5> StageWeights = {0.1, 0.03, 0.1, 0.05, 1.0};
// With the thumbnail stage after the second walk. A thumbnail of a 4000x3000 photo of 3.3 MB
// cost about 10 times its copy and pages, on two cores (first builds of 40 such photos with
// and without thumbnails); the stage's own pace soon takes over where photos are smaller or
// cores more.
constexpr std::array<double, 6> ThumbnailStageWeights = {0.1, 0.03, 0.1, 10.0, 0.05, 1.0};
constexpr int ThumbnailStage = 3;
static_assert(ThumbnailStageWeights[ThumbnailStage + 1] == StageWeights[ThumbnailStage]);

std::atomic<bool> thumbnailStage{false};

// Before this the pace is mostly the start of the build, and the figure would jump about.
constexpr qint64 ShowAfterMs = 3000;
// From this on a stage's own pace says more than the weights, which a disk can upset.
constexpr qint64 OwnPaceAfterMs = 2000;

TimeLeft::Clock steadyClock()
{
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.elapsed(); };
}

} // namespace

ThumbnailStageScope::ThumbnailStageScope(bool thumbnails) : previous_(thumbnailStage.exchange(thumbnails))
{}

ThumbnailStageScope::~ThumbnailStageScope()
{
    thumbnailStage = previous_;
}

int TimeLeft::stageCount() const
{
    return thumbnails_ ? int(ThumbnailStageWeights.size()) : int(StageWeights.size());
}

double TimeLeft::weightOf(int stage) const
{
    const size_t last = size_t(stageCount() - 1);
    const size_t at = std::min(size_t(std::max(stage, 0)), last);
    return thumbnails_ ? ThumbnailStageWeights[at] : StageWeights[at];
}

double TimeLeft::weightOfStages(int from, int to) const
{
    double sum = 0;
    for (int stage = from; stage < to; ++stage)
        sum += weightOf(stage);
    return sum;
}

TimeLeft::TimeLeft(Clock clock) : clock_(clock ? std::move(clock) : steadyClock())
{}

void TimeLeft::photoMet(int photoNumber, int photoTotal)
{
    const qint64 now = clock_();
    if (buildStart_ < 0) {
        thumbnails_ = thumbnailStage;
        buildStart_ = now;
        stageStart_ = now;
    } else if (photoNumber <= photoNumber_) {
        ++stage_;
        stageStart_ = now;
    }
    photoNumber_ = photoNumber;
    photoTotal_ = photoTotal;
}

// The photo just met is not done yet: its stage has done one fewer.
qint64 TimeLeft::estimate() const
{
    if (buildStart_ < 0 || photoTotal_ <= 0)
        return -1;
    const qint64 now = clock_();
    const qint64 elapsed = now - buildStart_;
    if (elapsed < ShowAfterMs)
        return -1;
    const double total = photoTotal_;
    const double doneHere = photoNumber_ - 1;
    const double doneWork = total * weightOfStages(0, stage_) + weightOf(stage_) * doneHere;
    if (doneWork <= 0)
        return -1;
    const double msPerWork = double(elapsed) / doneWork;
    const qint64 stageElapsed = now - stageStart_;
    const double leftHere = stageElapsed >= OwnPaceAfterMs && doneHere > 0
        ? double(stageElapsed) / doneHere * (total - doneHere)
        : msPerWork * weightOf(stage_) * (total - doneHere);
    const double leftLater = msPerWork * total * weightOfStages(stage_ + 1, stageCount());
    return qRound64(leftHere + leftLater);
}

QString TimeLeft::text() const
{
    const qint64 left = estimate();
    return left < 0 ? QString() : describe(left);
}

QString TimeLeft::describe(qint64 milliseconds)
{
    const qint64 seconds = (milliseconds + 500) / 1000;
    if (seconds < 5)
        return QStringLiteral("a few seconds left");
    if (seconds < 55)
        return QStringLiteral("about %1 s left").arg(std::max<qint64>(10, (seconds + 5) / 10 * 10));
    const qint64 minutes = (seconds + 30) / 60;
    if (minutes < 60)
        return QStringLiteral("about %1 min left").arg(minutes);
    const qint64 rounded = (minutes + 2) / 5 * 5; // to five minutes: finer would only flicker
    const qint64 hours = rounded / 60;
    const qint64 rest = rounded % 60;
    return rest == 0 ? QStringLiteral("about %1 h left").arg(hours)
                     : QStringLiteral("about %1 h %2 min left").arg(hours).arg(rest);
}

} // namespace lumifolio
