#pragma once

#include "album/host/build_progress.h"

#include <QString>

#include <functional>

namespace lumifolio {

// The time the whole build has left, from the steps its progress names. The steps weigh what
// they were measured to cost per photo, and the current step's own pace takes over once it
// has run long enough to show it; a new step goes on from the build's pace so far, never
// from nothing.
class TimeLeft {
public:
    // Milliseconds from any fixed point; a test gives its own.
    using Clock = std::function<qint64()>;

    explicit TimeLeft(Clock clock = {});

    // Which of the steps that only some builds have this one has; none unless told.
    void planSteps(const OptionalSteps &steps);
    void progressMet(const BuildProgress &progress);
    // Milliseconds left, or -1 while it is too early to tell.
    qint64 millisecondsLeft() const;
    // "about 2 min left", or an empty text while it is too early to tell.
    QString text() const;

    // A number of milliseconds as text() words it.
    static QString describe(qint64 milliseconds);

private:
    double weightOf(BuildStep step) const;
    double weightOfSteps(int from, int to) const;

    Clock clock_;
    OptionalSteps steps_; // which of them the build under way takes
    qint64 buildStart_ = -1;
    qint64 stepStart_ = -1;
    BuildStep step_ = BuildStep::ScanTree;
    double stepDone_ = -1; // the share of the current step done; -1 while its total is not known
};

} // namespace lumifolio
