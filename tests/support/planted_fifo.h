#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumifolio {

// A FIFO planted at a path, for code that must never wait on one. An ordinary open of it
// blocks until a writer comes: when a reader has been waiting for a few seconds, a writer is
// opened and closed again and again, so that the test goes on and fails on readerWasStuck()
// instead of hanging.
class PlantedFifo {
public:
    explicit PlantedFifo(const QString &path);
    ~PlantedFifo();
    PlantedFifo(const PlantedFifo &) = delete;
    PlantedFifo &operator=(const PlantedFifo &) = delete;

    bool made() const { return made_; }
    bool readerWasStuck() const { return readerWasStuck_; }
    // Whether the path still is the FIFO, neither replaced nor moved.
    bool inPlace() const;

private:
    void releaseStuckReaders();

    QString path_;
    bool made_ = false;
    std::atomic<bool> readerWasStuck_{false};
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread releaser_;
};

} // namespace lumifolio
