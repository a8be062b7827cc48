#include "album/write_target.h"

#include "album/build_failure.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace lumifolio {

namespace {

constexpr int OpenFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;

// A plain file at the name, with its size; -1 with errno set when there cannot be one.
int openPlainFile(const QByteArray &name, qint64 &size)
{
    // Most files a first build writes are new; a file made new is plain and empty.
    size = 0;
    int fd = ::open(name.constData(), OpenFlags | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST)
        return fd;
    struct stat info {};
    fd = ::open(name.constData(), OpenFlags, 0666);
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        size = info.st_size;
        return fd;
    }
    if (fd >= 0) {
        ::close(fd); // a pipe or a device: replaced like a link
    } else if (errno != ELOOP) {
        return -1;
    }
    if (::unlink(name.constData()) != 0)
        return -1;
    return ::open(name.constData(), OpenFlags | O_EXCL, 0666);
}

// Up to size bytes from offset on: fewer at the file's end, -1 with errno set on failure.
qsizetype readAt(int fd, char *into, qsizetype size, qint64 offset)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

// Reading one byte more than expected tells a longer file without asking for its size.
// Non-blocking, so that a pipe in the page's place gives nothing rather than waiting.
bool FileHolds(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    QByteArray held(bytes.size() + 1, Qt::Uninitialized);
    const qsizetype n = readAt(fd, held.data(), held.size(), 0);
    ::close(fd);
    return n == bytes.size() && std::memcmp(held.constData(), bytes.constData(), size_t(n)) == 0;
}

// Plain system calls: a build writes tens of thousands of pages, and each QFile open costs
// an extra look-up of the path.
TargetFile::TargetFile(const QString &path) : path_(path)
{
    fd_ = openPlainFile(QFile::encodeName(path), size_);
    if (fd_ < 0)
        fail(errno);
}

TargetFile::~TargetFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TargetFile::holds(qint64 offset, const QByteArray &bytes) const
{
    if (offset + bytes.size() > size_)
        return false;
    QByteArray held(bytes.size(), Qt::Uninitialized);
    const qsizetype n = readAt(fd_, held.data(), held.size(), offset);
    if (n < 0)
        fail(errno);
    return n == bytes.size() && held == bytes; // shorter: cut by someone else since it was opened
}

// In place, never truncated to nothing first: rewriting 10,000 pages of 3 KB with new text
// took 0.09-0.11 s this way on ext4 here, against 0.8-1.3 s truncated and rewritten and
// 1.5-1.8 s written to a new name and renamed over the old one (the file system flushes at
// once a file truncated to nothing or renamed over another, and frees the old blocks). A
// page cut short by a stop differs from its text, so the next build writes it whole.
void TargetFile::write(qint64 offset, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd_, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        done += n;
    }
    size_ = std::max(size_, offset + bytes.size());
}

void TargetFile::cutAt(qint64 size)
{
    if (size_ <= size)
        return;
    if (::ftruncate(fd_, off_t(size)) != 0)
        fail(errno);
    size_ = size;
}

FileState TargetFile::state() const
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail(errno);
    return StateOf(info);
}

void TargetFile::close()
{
    if (::close(std::exchange(fd_, -1)) != 0)
        fail(errno); // a full disk can show only now
}

void TargetFile::fail(int error) const
{
    throw BuildFailure{
        QStringLiteral("Could not write %1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(error)))};
}

} // namespace lumifolio
