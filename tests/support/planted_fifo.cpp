/*
 * Keeps a FIFO at a path, with a thread that watches it until the object is destroyed. After a
 * grace period the thread opens the write end at short intervals, which frees a blocked reader and
 * records that there was one. The destructor sets the stop flag under the mutex, wakes the thread
 * and joins it before the members go.
 */
#include "support/planted_fifo.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr std::chrono::seconds PatienceForReaders{3};
constexpr std::chrono::milliseconds ReleaseInterval{50};

} // namespace

PlantedFifo::PlantedFifo(const QString &path) : path_(path)
{
    made_ = ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
    if (made_)
        releaser_ = std::thread([this] { releaseStuckReaders(); });
}

PlantedFifo::~PlantedFifo()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (releaser_.joinable())
        releaser_.join();
}

bool PlantedFifo::inPlace() const
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path_).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void PlantedFifo::releaseStuckReaders()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // True means the object is being destroyed within the grace period, so no writer is ever
    // opened.
    if (stopped_.wait_for(lock, PatienceForReaders, [this] { return stopping_; }))
        return;
    do {
        // Opening for writing without blocking succeeds only while a reader has it open.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // The path may hold another file by now, so only a descriptor that is a FIFO counts.
        if (fd >= 0) {
            struct stat info {};
            if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode))
                readerWasStuck_ = true;
            ::close(fd);
        }
    } while (!stopped_.wait_for(lock, ReleaseInterval, [this] { return stopping_; }));
}

} // namespace lumifolio
