#include "album/write_target.h"

#include "album/album_handles.h"
#include "album/build_failure.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace lumifolio {

namespace {

const QByteArray TemporaryEnd = ".part";

[[noreturn]] void failWriting(const QString &path, int error)
{
    throw BuildFailure{
        QStringLiteral("Could not write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)))};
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

// 0, or the reason the bytes could not all be written at the offset.
int writeAt(int fd, const char *bytes, qsizetype size, qint64 offset)
{
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, bytes + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// Non-blocking, so that a pipe in a page's place gives nothing rather than waiting.
int openForReading(const FileInFolder &file)
{
    return ::openat(file.folder, file.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

// Writes the bytes into the open file at the offset and closes it; 0 or the reason it failed.
// A full disk can show only at the close.
int fillAndClose(int fd, const QByteArray &bytes, qint64 offset = 0)
{
    int error = writeAt(fd, bytes.constData(), bytes.size(), offset);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The whole of the file's bytes before the offset, copied into the temporary file.
int copyHead(const FileInFolder &from, int to, qint64 size)
{
    const int fd = openForReading(from);
    if (fd < 0)
        return errno;
    QByteArray head(size, Qt::Uninitialized);
    const qsizetype n = readAt(fd, head.data(), size, 0);
    const int error = n < 0 ? errno : n < size ? EIO : 0;
    ::close(fd);
    return error != 0 ? error : writeAt(to, head.constData(), size, 0);
}

} // namespace

QByteArray TemporaryNameOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray name = target.mid(slash + 1);
    // A name near the system's limit has no room for the additions: one made from it then.
    const QByteArray temporary =
        name.size() + 6 <= NAME_MAX ? name : QByteArray::number(quint64(qHash(name, 0x6c756d69)), 16);
    return target.left(slash + 1) + '.' + temporary + TemporaryEnd;
}

int CreateFreshAt(int folder, const QByteArray &name)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::openat(folder, name.constData(), flags, 0666);
    if (fd >= 0 || errno != EEXIST || ::unlinkat(folder, name.constData(), 0) != 0)
        return fd;
    return ::openat(folder, name.constData(), flags, 0666);
}

// Reading one byte more than expected tells a longer file without asking for its size.
bool FileHolds(const QString &path, const QByteArray &bytes)
{
    const int fd = openForReading(LocateFile(path));
    if (fd < 0)
        return false;
    QByteArray held(bytes.size() + 1, Qt::Uninitialized);
    const qsizetype n = readAt(fd, held.data(), held.size(), 0);
    ::close(fd);
    return n == bytes.size() && std::memcmp(held.constData(), bytes.constData(), size_t(n)) == 0;
}

// Renaming over an existing page costs more than writing it in place (the file system flushes
// the new file at once), but only pages that changed are written, and a page cut short by a
// full disk would have lost its caption for good.
FileState ReplaceFile(const QString &path, const QByteArray &bytes)
{
    const FileInFolder file = LocateFile(path);
    int fd = ::openat(file.folder, file.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    const bool fresh = fd >= 0;
    const QByteArray written = fresh ? file.name : TemporaryNameOf(file.name);
    if (!fresh && (errno != EEXIST || (fd = CreateFreshAt(file.folder, written)) < 0))
        failWriting(path, errno);
    int error = fillAndClose(fd, bytes);
    if (error == 0 && !fresh && ::renameat(file.folder, written.constData(), file.folder, file.name.constData()) != 0)
        error = errno;
    struct stat info {};
    if (error == 0 && ::fstatat(file.folder, file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(file.folder, written.constData(), 0);
        failWriting(path, error);
    }
    return StateOf(info);
}

RewrittenFile::RewrittenFile(const QString &path, bool compare) : path_(path), same_(compare)
{}

RewrittenFile::RewrittenFile(RewrittenFile &&other) noexcept
    : path_(std::move(other.path_)), offset_(other.offset_), same_(other.same_), staged_(other.staged_),
      done_(std::exchange(other.done_, true))
{}

RewrittenFile::~RewrittenFile()
{
    if (!done_ && staged_) {
        const FileInFolder file = LocateFile(path_);
        ::unlinkat(file.folder, TemporaryNameOf(file.name).constData(), 0);
    }
}

void RewrittenFile::append(const QByteArray &bytes)
{
    if (same_) {
        const FileInFolder file = LocateFile(path_);
        const int fd = openForReading(file);
        QByteArray held(bytes.size(), Qt::Uninitialized);
        same_ = fd >= 0 && readAt(fd, held.data(), held.size(), offset_) == bytes.size() && held == bytes;
        if (fd >= 0)
            ::close(fd);
    }
    if (!same_) {
        if (!staged_)
            stage();
        const FileInFolder file = LocateFile(path_);
        const int fd = ::openat(file.folder, TemporaryNameOf(file.name).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            fail(errno);
        if (const int error = fillAndClose(fd, bytes, offset_))
            fail(error);
    }
    offset_ += bytes.size();
}

void RewrittenFile::stage()
{
    const FileInFolder file = LocateFile(path_);
    const int fd = CreateFreshAt(file.folder, TemporaryNameOf(file.name));
    if (fd < 0)
        fail(errno);
    staged_ = true;
    int error = offset_ > 0 ? copyHead(file, fd, offset_) : 0;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail(error);
}

void RewrittenFile::commit()
{
    const FileInFolder file = LocateFile(path_);
    if (same_) {
        struct stat info {};
        if (::fstatat(file.folder, file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_size == offset_) {
            done_ = true;
            return;
        }
        stage(); // the old file is longer: its head, and nothing more
    }
    if (::renameat(file.folder, TemporaryNameOf(file.name).constData(), file.folder, file.name.constData()) != 0)
        fail(errno);
    done_ = true;
}

void RewrittenFile::fail(int error) const
{
    failWriting(path_, error);
}

} // namespace lumifolio
