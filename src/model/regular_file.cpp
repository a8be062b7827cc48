/*
 * Reads files that may turn out to be folders, FIFOs or devices, without waiting on them.
 * openWithoutBlocking opens first and then checks the open descriptor, so the check and the
 * reading concern the same file even if the path is replaced in between. readRegularFile reads and
 * closes that descriptor itself, while openRegularFile hands it over to the QFile.
 */
#include "model/regular_file.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

// Reads up to maxBytes (all when negative) from the open file; the errno of a failed read.
int readUpTo(int fd, qint64 maxBytes, QByteArray &bytes)
{
    for (;;) {
        const qint64 wanted = maxBytes < 0 ? ChunkBytes : qMin(ChunkBytes, maxBytes - bytes.size());
        // Reached once the limit is met: with maxBytes 100000, full reads take 65536 and then
        // 34464 bytes, and the next round stops here.
        if (wanted <= 0)
            return 0;
        const qsizetype start = bytes.size();
        bytes.resize(start + wanted);
        const ssize_t got = ::read(fd, bytes.data() + start, size_t(wanted));
        // A signal interrupted the read before any data came, so the room just added is dropped
        // and the read tried again.
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        // A read may give fewer bytes than asked for, so the array is trimmed to what came. After
        // a failure, what earlier rounds read stays in it.
        bytes.resize(start + qMax<qsizetype>(got, 0));
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
    }
}

// The file opened without blocking, and whether it is a regular one (result.regular, or
// result.error set). -1 when it could not be opened.
int openWithoutBlocking(const QString &path, RegularFileRead &result)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        result.error = errno;
    else if (!S_ISREG(info.st_mode))
        result.regular = false;
    // The descriptor is returned even when the check fails, so the caller must close it whenever
    // it is not negative.
    return fd;
}

} // namespace

bool RegularFileRead::missing() const
{
    // ENOTDIR counts too: something above the file in its path is not a folder, so the file cannot
    // be there.
    return error == ENOENT || error == ENOTDIR;
}

QString RegularFileRead::reason() const
{
    // Tested first, since error is still 0 when the file is merely of the wrong kind.
    if (!regular)
        return QCoreApplication::translate("RegularFile", "it is not a regular file");
    return systemReason(error);
}

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFileRead result;
    const int fd = openWithoutBlocking(path, result);
    if (result.read())
        result.error = readUpTo(fd, maxBytes, result.bytes);
    if (fd >= 0)
        ::close(fd);
    return result;
}

bool openRegularFile(QFile &file)
{
    RegularFileRead result;
    const int fd = openWithoutBlocking(file.fileName(), result);
    // On success the QFile owns the descriptor and closes it.
    if (result.read() && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    if (fd >= 0)
        ::close(fd);
    return false;
}

} // namespace lumifolio
