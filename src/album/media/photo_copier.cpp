#include "album/media/photo_copier.h"

#include "album/host/build_failure.h"
#include "album/media/photo_copy.h"

#include <chrono>
#include <utility>

namespace lumifolio {

namespace {

// Copies waiting at most: enough to keep the thread busy, few enough to hold little.
constexpr std::size_t MostWaiting = 256;
// How often a wait for copies asks whether to stop.
constexpr std::chrono::milliseconds StopPoll(100);

} // namespace

PhotoCopier::PhotoCopier(const BuildContext &build, std::function<bool()> stopRequested)
    : build_(build), stopRequested_(std::move(stopRequested)), thread_([this] { copyInTurn(); })
{}

template <typename Ready> void PhotoCopier::waitUntil(std::unique_lock<std::mutex> &lock, Ready ready)
{
    while (!changed_.wait_for(lock, StopPoll, ready)) {
        if (stopRequested_())
            throw BuildCancelled{};
    }
}

PhotoCopier::~PhotoCopier()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void PhotoCopier::copy(const QString &photoPath, const QString &target)
{
    std::unique_lock lock(mutex_);
    waitUntil(lock, [this] { return failure_ || waiting_.size() < MostWaiting; });
    throwFailure();
    waiting_.push_back({photoPath, target});
    lock.unlock();
    changed_.notify_all();
}

void PhotoCopier::finish()
{
    std::unique_lock lock(mutex_);
    waitUntil(lock, [this] { return failure_ || (waiting_.empty() && !copying_); });
    throwFailure();
}

void PhotoCopier::throwFailure()
{
    if (failure_)
        std::rethrow_exception(failure_);
}

void PhotoCopier::copyInTurn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_)
            return;
        const Copy next = std::move(waiting_.front());
        waiting_.pop_front();
        copying_ = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            copyPhotoOfTree(build_, next.photoPath, next.target);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        copying_ = false;
        if (failure) {
            failure_ = failure;
            waiting_.clear();
        }
        changed_.notify_all();
    }
}

} // namespace lumifolio
