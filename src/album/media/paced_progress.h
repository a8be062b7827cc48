#pragma once

#include <QElapsedTimer>

#include <functional>

namespace lumifolio {

// Passes a long piece of work's progress to its caller's goOn, asked first at the start and
// then every few hundredths of a second however short the steps: often enough that a Cancel
// stops the work at once, seldom enough to cost nothing.
class PacedProgress {
public:
    explicit PacedProgress(const std::function<bool(double fraction)> &goOn);

    // Whether to go on, with the fraction done so far (kept within 0 to 1).
    bool goOn(double fraction);

private:
    const std::function<bool(double)> &goOn_;
    QElapsedTimer sinceAsked_;
};

} // namespace lumifolio

namespace lumifolio {

// The reason a piece of work gives when goOn said to stop.
inline constexpr char StoppedReason[] = "stopped";

} // namespace lumifolio
