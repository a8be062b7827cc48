/*
 * Limits how often a caller's callback is asked, answering yes in between.
 */
#include "album/media/paced_progress.h"

#include <algorithm>

namespace lumifolio {

namespace {

constexpr qint64 AskEveryMs = 50;

} // namespace

// Kept by reference: the function must outlive this object.
PacedProgress::PacedProgress(const std::function<bool(double)> &goOn) : goOn_(goOn)
{}

bool PacedProgress::goOn(double fraction)
{
    if (sinceAsked_.isValid() && sinceAsked_.elapsed() < AskEveryMs)
        return true;
    sinceAsked_.start();
    return !goOn_ || goOn_(std::clamp(fraction, 0.0, 1.0));
}

} // namespace lumifolio
