#include "build/file_copy.h"

#include "build/build_failure.h"
#include "build/write_target.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &source, const QString &target, int error)
{
    throw BuildFailure{QStringLiteral("Could not copy %1 to %2: %3")
                           .arg(source, target, QString::fromLocal8Bit(std::strerror(error)))};
}

// The kernel moves the bytes; falls back to read and write where it cannot.
bool copyBytes(int from, int to, off_t size)
{
    off_t offset = 0;
    while (offset < size) {
        const ssize_t n = ::sendfile(to, from, &offset, size_t(size - offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EINVAL || errno == ENOSYS))
            break;
        if (n <= 0)
            return n == 0; // the file shrank while it was copied: what was there is copied
    }
    if (offset >= size)
        return true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
        offset += n;
    }
}

} // namespace

void CopyReplacing(const QString &source, const QString &target)
{
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        fail(source, target, errno);
    struct stat sourceInfo {};
    // Not truncated on opening: the target may be the source itself (a cover photo picked
    // from the album's own Photos folder), which must survive.
    const int to = ::fstat(from, &sourceInfo) == 0 ? OpenForWriting(target, 0) : -1;
    if (to < 0) {
        const int error = errno;
        ::close(from);
        fail(source, target, error);
    }
    struct stat targetInfo {};
    const bool sameFile = ::fstat(to, &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev
        && targetInfo.st_ino == sourceInfo.st_ino;
    // A new file is empty already; one from an earlier build is emptied first.
    bool copied = sameFile
        || ((targetInfo.st_size == 0 || ::ftruncate(to, 0) == 0) && copyBytes(from, to, sourceInfo.st_size));
    int error = errno;
    ::close(from);
    if (::close(to) != 0 && copied) {
        copied = false;
        error = errno; // a full disk can show only now
    }
    if (!copied)
        fail(source, target, error);
}
