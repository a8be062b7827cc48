#include "album/rebuild/work_in_order.h"

#include <exception>

namespace lumifolio {

namespace {

// How often a wait for work asks whether to stop: copies of large photos to a slow card can
// take minutes.
constexpr unsigned long StopPollMs = 100;

} // namespace

void WorkDone::notify()
{
    const QMutexLocker lock(&mutex_);
    changed_.wakeAll();
}

void WorkDone::waitUntil(const std::function<bool()> &done, const std::function<bool()> &stopRequested)
{
    QMutexLocker lock(&mutex_);
    while (!done()) {
        if (changed_.wait(&mutex_, StopPollMs) || !stopRequested)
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
