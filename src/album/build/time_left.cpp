#include "album/build/time_left.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>

namespace lumifolio {

namespace {

// What one photo costs in each step, next to a photo of the photo stage, which copies it and
// writes its two pages. Measured over 3,000 photos of 2 KB, 300 of 1 MB and 80,000 of 300
// bytes, first builds and rebuilds: the look over the tree 0.05-0.12 and the giving of names
// 0.01-0.03, both now the scan's; the section pages' entries with the photos' sizes 0.02-0.12.
// A thumbnail of a 4000x3000 photo of 3.3 MB cost about 10 times its copy and pages, on two
// cores (first builds of 40 such photos with and without thumbnails); the step's own pace soon
// takes over where photos are smaller or cores more. Closing the section pages costs next to
// nothing. A web-sized copy of such a photo decodes it whole: about half again a thumbnail.
// The conversions count for the whole tree although only some of its files take them: a
// phone's folder holds mostly pictures to convert, and a video takes many photos' time.
constexpr std::array<double, 8> StepWeights = {0.13, 0.1, 20.0, 10.0, 15.0, 40.0, 1.0, 0.0};
static_assert(int(BuildStep::CloseSectionPages) + 1 == int(StepWeights.size()));

// Before this the pace is mostly the start of the build, and the figure would jump about.
constexpr qint64 ShowAfterMs = 3000;
// From this on a step's own pace says more than the weights, which a disk can upset.
constexpr qint64 OwnPaceAfterMs = 2000;

TimeLeft::Clock steadyClock()
{
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.elapsed(); };
}

} // namespace

double TimeLeft::weightOf(BuildStep step) const
{
    if ((step == BuildStep::Thumbnails && !steps_.thumbnails) || (step == BuildStep::WebCopies && !steps_.webCopies)
        || (step == BuildStep::ConvertPictures && !steps_.pictures)
        || (step == BuildStep::ConvertVideos && !steps_.videos))
        return 0.0;
    return StepWeights[size_t(step)];
}

// The steps from `from` up to, not including, `to`.
double TimeLeft::weightOfSteps(int from, int to) const
{
    double sum = 0;
    for (int step = from; step < to; ++step)
        sum += weightOf(BuildStep(step));
    return sum;
}

TimeLeft::TimeLeft(Clock clock) : clock_(clock ? std::move(clock) : steadyClock())
{}

void TimeLeft::planSteps(const OptionalSteps &steps)
{
    steps_ = steps;
}

void TimeLeft::progressMet(const BuildProgress &progress)
{
    const qint64 now = clock_();
    if (buildStart_ < 0)
        buildStart_ = now;
    if (stepStart_ < 0 || progress.step != step_) {
        step_ = progress.step;
        stepStart_ = now;
    }
    // The item just met is not done yet, unless it says how far it is.
    const double itemDone = progress.itemPercent > 0 ? progress.itemPercent / 100.0 : 0.0;
    stepDone_ = progress.total > 0 ? (progress.number - 1 + itemDone) / progress.total : -1;
}

qint64 TimeLeft::millisecondsLeft() const
{
    if (buildStart_ < 0 || stepDone_ < 0)
        return -1;
    const qint64 now = clock_();
    const qint64 elapsed = now - buildStart_;
    if (elapsed < ShowAfterMs)
        return -1;
    // In units of the whole tree through one step of weight 1.
    const int step = int(step_);
    const double doneWork = weightOfSteps(0, step) + weightOf(step_) * stepDone_;
    if (doneWork <= 0)
        return -1;
    const double msPerWork = double(elapsed) / doneWork;
    const qint64 stepElapsed = now - stepStart_;
    const double leftHere = stepElapsed >= OwnPaceAfterMs && stepDone_ > 0
        ? double(stepElapsed) / stepDone_ * (1 - stepDone_)
        : msPerWork * weightOf(step_) * (1 - stepDone_);
    const double leftLater = msPerWork * weightOfSteps(step + 1, int(StepWeights.size()));
    return qRound64(leftHere + leftLater);
}

QString TimeLeft::text() const
{
    const qint64 left = millisecondsLeft();
    return left < 0 ? QString() : describe(left);
}

QString TimeLeft::describe(qint64 milliseconds)
{
    const qint64 seconds = (milliseconds + 500) / 1000;
    if (seconds < 5)
        return QCoreApplication::translate("Album", "a few seconds left");
    if (seconds < 55)
        return QCoreApplication::translate("Album", "about %1 s left")
            .arg(std::max<qint64>(10, (seconds + 5) / 10 * 10));
    const qint64 minutes = (seconds + 30) / 60;
    if (minutes < 60)
        return QCoreApplication::translate("Album", "about %1 min left").arg(minutes);
    const qint64 rounded = (minutes + 2) / 5 * 5; // to five minutes: finer would only flicker
    const qint64 hours = rounded / 60;
    const qint64 rest = rounded % 60;
    return rest == 0 ? QCoreApplication::translate("Album", "about %1 h left").arg(hours)
                     : QCoreApplication::translate("Album", "about %1 h %2 min left").arg(hours).arg(rest);
}

} // namespace lumifolio
