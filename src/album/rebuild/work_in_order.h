#pragma once

#include "album/host/build_failure.h"

#include <QException>
#include <QFuture>
#include <QMutex>
#include <QScopeGuard>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace lumifolio {

// Wakes the thread that waits for pieces of work: QFuture's own waits have no time limit, so
// they could not ask meanwhile whether the build is to stop.
class WorkDone {
public:
    void notify();
    // Waits until done() holds, asking stopRequested (when given) at least every tenth of a
    // second; throws BuildCancelled once it says to stop.
    void waitUntil(const std::function<bool()> &done, const std::function<bool()> &stopRequested);

private:
    QMutex mutex_;
    QWaitCondition changed_;
};

// Rethrows what a piece of work threw: QtConcurrent keeps a failure that is no QException
// wrapped in a QUnhandledException.
[[noreturn]] void rethrowUnwrapped(const QUnhandledException &wrapped);

// Pieces of a build's work run on the build's pool while its own thread goes on, their results
// taken in the order they were started: whoever starts them keeps their number bounded by
// taking the oldest. Taking waits for it, asking stopRequested meanwhile; a piece that threw has
// its failure thrown again there. InSequence, each piece begins only once the one before it is
// done, and a failure fails the pieces after it unbegun. Pieces not begun when this goes are
// not run; those under way are waited for.
template <typename T> class WorkInOrder {
public:
    enum Order { AtOnce, InSequence };

    explicit WorkInOrder(QThreadPool &pool, std::function<bool()> stopRequested = {}, Order order = AtOnce)
        : pool_(pool), stopRequested_(std::move(stopRequested)), order_(order)
    {}
    ~WorkInOrder()
    {
        *stopping_ = true;
        for (Piece &piece : pending_) {
            try {
                piece.future.waitForFinished();
            } catch (...) { // told already, or not wanted any more
            }
        }
    }
    WorkInOrder(const WorkInOrder &) = delete;
    WorkInOrder &operator=(const WorkInOrder &) = delete;

    std::size_t size() const { return pending_.size(); }
    bool isEmpty() const { return pending_.empty(); }

    void start(std::function<T()> work)
    {
        auto ended = std::make_shared<std::atomic<bool>>(false);
        auto piece = [work = std::move(work), stopping = stopping_, done = done_, ended]() -> T {
            // Told even when the work throws: the waiter then takes its failure.
            const auto tell = qScopeGuard([&] {
                *ended = true;
                done->notify();
            });
            if (*stopping)
                throw BuildCancelled{};
            return work();
        };
        if constexpr (std::is_void_v<T>) {
            if (order_ == InSequence && !pending_.empty()) {
                pending_.push_back({pending_.back().future.then(&pool_, std::move(piece)), std::move(ended)});
                return;
            }
        }
        pending_.push_back({QtConcurrent::run(&pool_, std::move(piece)), std::move(ended)});
    }

    T takeOldest()
    {
        const Piece &oldest = pending_.front();
        // A piece that ended has its result a moment later; one that never began, its failure.
        done_->waitUntil([&oldest] { return *oldest.ended || oldest.future.isFinished(); }, stopRequested_);
        QFuture<T> future = oldest.future;
        pending_.pop_front();
        try {
            if constexpr (std::is_void_v<T>)
                future.waitForFinished();
            else
                return future.takeResult();
        } catch (const QUnhandledException &wrapped) {
            rethrowUnwrapped(wrapped);
        }
    }

    // Takes the oldest pieces that are done already, throwing the failure of any.
    void takeFinished()
    {
        static_assert(std::is_void_v<T>, "results would be lost");
        while (!pending_.empty() && pending_.front().future.isFinished())
            takeOldest();
    }

private:
    struct Piece {
        QFuture<T> future;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    QThreadPool &pool_;
    const std::function<bool()> stopRequested_;
    const Order order_;
    const std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<WorkDone> done_ = std::make_shared<WorkDone>();
    std::deque<Piece> pending_;
};

} // namespace lumifolio
