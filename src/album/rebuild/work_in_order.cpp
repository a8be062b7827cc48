#include "album/rebuild/work_in_order.h"

#include <QDeadlineTimer>

#include <exception>

namespace lumifolio {

namespace {

// How often a wait for work asks whether to stop: copies of large photos to a slow card can
// take minutes.
constexpr qint64 StopPollMs = 100;

} // namespace

void WorkDone::notify()
{
    const QMutexLocker lock(&mutex_);
    changed_.wakeAll();
}

void WorkDone::waitUntil(const std::function<bool()> &done, const std::function<bool()> &stopRequested)
{
    // Asked by the clock, not only when a wait runs out: other pieces ending wake this too.
    QDeadlineTimer nextAsk(StopPollMs);
    QMutexLocker lock(&mutex_);
    while (!done()) {
        changed_.wait(&mutex_, nextAsk);
        // A piece failed with the one before it ends untold: it is seen here in time too.
        if (!nextAsk.hasExpired())
            continue;
        nextAsk.setRemainingTime(StopPollMs);
        if (!stopRequested)
            continue;
        lock.unlock();
        if (stopRequested())
            throw BuildCancelled{};
        lock.relock();
    }
}

void rethrowUnwrapped(const QUnhandledException &wrapped)
{
    if (wrapped.exception())
        std::rethrow_exception(wrapped.exception());
    throw wrapped;
}

} // namespace lumifolio
