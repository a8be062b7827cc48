#include "album/files/write_target.h"

#include "album/files/album_handles.h"
#include "album/host/build_failure.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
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
    throw BuildFailure{QCoreApplication::translate("Album", "Could not write %1: %2").arg(path, systemReason(error))};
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

// Closes the file after work that ended with the error given; that error, or the close's: a
// full disk can show only at the close.
int closeAfter(int fd, int error)
{
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Writes the bytes into the open file at the offset, cuts off what lies past them when told,
// and closes it; 0 or the reason it failed.
int fillAndClose(int fd, const QByteArray &bytes, qint64 offset = 0, bool cut = false)
{
    int error = writeAt(fd, bytes.constData(), bytes.size(), offset);
    if (error == 0 && cut && ::ftruncate(fd, off_t(offset + bytes.size())) != 0)
        error = errno;
    return closeAfter(fd, error);
}

// The spare file of the folder, as the last replaced file left it, or new, and its size: one
// that is not a plain file of its own (a link, a second name of another file, a pipe that was
// at a page's name) is never written into. Non-blocking: opening a pipe to write would wait
// for a reader.
int openSpare(int folder, qint64 &size)
{
    const int fd = ::openat(folder, SpareName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) {
        size = info.st_size;
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    size = 0;
    return createFreshAt(folder, SpareName);
}

// The temporary file that stage() made, to write on: a plain file still, or not opened.
int openStaged(const FileInFolder &file)
{
    const int fd =
        ::openat(file.folder, temporaryNameOf(file.name).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)))
        return fd;
    ::close(fd);
    errno = EINVAL;
    return -1;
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

QByteArray temporaryNameOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray name = target.mid(slash + 1);
    // A name near the system's limit has no room for the additions: one made from it then.
    const QByteArray temporary =
        name.size() + 6 <= NAME_MAX ? name : QByteArray::number(quint64(qHash(name, 0x6c756d69)), 16);
    return target.left(slash + 1) + '.' + temporary + TemporaryEnd;
}

// The two files swap names in one step, and the old one stays under the temporary name. ext4
// flushes a file renamed over another at once, but not files that swap names. Where the file
// system cannot swap, a plain rename, and nothing stays.
int swapInPlace(int folder, const QByteArray &temporary, const QByteArray &name)
{
    // A folder would swap too, and be gone from where the user keeps it.
    struct stat target {};
    if (::fstatat(folder, name.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(target.st_mode))
        return EISDIR;
    if (::renameat2(folder, temporary.constData(), folder, name.constData(), RENAME_EXCHANGE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT)
        return errno;
    return ::renameat(folder, temporary.constData(), folder, name.constData()) == 0 ? 0 : errno;
}

int putInPlace(int folder, const QByteArray &temporary, const QByteArray &name)
{
    const int error = swapInPlace(folder, temporary, name);
    if (error == 0)
        ::unlinkat(folder, temporary.constData(), 0);
    return error;
}

int createFreshAt(int folder, const QByteArray &name)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::openat(folder, name.constData(), flags, 0666);
    if (fd >= 0 || errno != EEXIST || ::unlinkat(folder, name.constData(), 0) != 0)
        return fd;
    return ::openat(folder, name.constData(), flags, 0666);
}

qsizetype readAt(int fd, char *into, qsizetype size, qint64 offset)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        done += n;
        if (n == 0 || done < size) // a plain file gives fewer bytes than asked only at its end
            break;
    }
    return done;
}

std::optional<QByteArray> startOf(const FileInFolder &file, qsizetype atMost)
{
    const int fd = openForReading(file);
    if (fd < 0)
        return std::nullopt;
    QByteArray start(atMost, Qt::Uninitialized);
    struct stat info {};
    const qsizetype n = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? readAt(fd, start.data(), atMost, 0) : -1;
    ::close(fd);
    if (n < 0)
        return std::nullopt;
    start.truncate(n);
    return start;
}

// An existing file is written in a spare file of its folder, which then swaps names with it
// and holds the old file's bytes until the next file is written over them. Rewriting 40,000
// changed pages took 0.7 s in place here, 13 s written anew and renamed over the old ones
// (ext4 flushes each at once), 9.7 s swapped with them and the old ones removed (this disk
// discards freed blocks at once): reusing the old files' blocks spares all of that.
FileState replaceFile(const AlbumHandles &handles, const QString &path, const QByteArray &bytes)
{
    const FileInFolder file = handles.locate(path);
    int fd = ::openat(file.folder, file.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    const bool fresh = fd >= 0;
    // Outside the album's own folders (a preview's) there is no one to remove a spare at the end.
    const bool spare = file.folder != AT_FDCWD;
    const QByteArray written = fresh ? file.name : spare ? QByteArray(SpareName) : temporaryNameOf(file.name);
    qint64 held = 0; // what the file written holds already, to be cut off past the bytes
    if (!fresh
        && (errno != EEXIST || (fd = spare ? openSpare(file.folder, held) : createFreshAt(file.folder, written)) < 0))
        failWriting(path, errno);
    // A new file's state is taken from its descriptor, sparing a look-up by name; a file put
    // in place of another is looked at once there, the move having changed its state.
    struct stat info {};
    int error = fresh ? writeAt(fd, bytes.constData(), bytes.size(), 0) : 0;
    if (error == 0 && fresh && ::fstat(fd, &info) != 0)
        error = errno;
    error = fresh ? closeAfter(fd, error) : fillAndClose(fd, bytes, 0, held > bytes.size());
    if (error == 0 && !fresh)
        error = spare ? swapInPlace(file.folder, written, file.name) : putInPlace(file.folder, written, file.name);
    if (error == 0 && !fresh && ::fstatat(file.folder, file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    if (error != 0) {
        if (!spare || fresh)
            ::unlinkat(file.folder, written.constData(), 0);
        failWriting(path, error);
    }
    return stateOf(info);
}

RewrittenFile::RewrittenFile(const AlbumHandles &handles, const QString &path, bool compare)
    : handles_(&handles), path_(path), same_(compare)
{}

RewrittenFile::RewrittenFile(RewrittenFile &&other) noexcept
    : handles_(other.handles_), path_(std::move(other.path_)), offset_(other.offset_), same_(other.same_),
      staged_(other.staged_), done_(std::exchange(other.done_, true))
{}

RewrittenFile::~RewrittenFile()
{
    if (!done_ && staged_) {
        const FileInFolder file = handles_->locate(path_);
        ::unlinkat(file.folder, temporaryNameOf(file.name).constData(), 0);
    }
}

void RewrittenFile::append(const QByteArray &bytes)
{
    if (same_) {
        const FileInFolder file = handles_->locate(path_);
        const int fd = openForReading(file);
        QByteArray held(bytes.size(), Qt::Uninitialized);
        same_ = fd >= 0 && readAt(fd, held.data(), held.size(), offset_) == bytes.size() && held == bytes;
        if (fd >= 0)
            ::close(fd);
    }
    if (!same_) {
        if (!staged_)
            stage();
        const FileInFolder file = handles_->locate(path_);
        const int fd = openStaged(file);
        if (fd < 0)
            fail(errno);
        if (const int error = fillAndClose(fd, bytes, offset_))
            fail(error);
    }
    offset_ += bytes.size();
}

void RewrittenFile::stage()
{
    const FileInFolder file = handles_->locate(path_);
    const int fd = createFreshAt(file.folder, temporaryNameOf(file.name));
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
    const FileInFolder file = handles_->locate(path_);
    if (same_) {
        struct stat info {};
        if (::fstatat(file.folder, file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_size == offset_) {
            done_ = true;
            return;
        }
        stage(); // the old file is longer: its head, and nothing more
    }
    if (const int error = putInPlace(file.folder, temporaryNameOf(file.name), file.name))
        fail(error);
    done_ = true;
}

void RewrittenFile::fail(int error) const
{
    failWriting(path_, error);
}

} // namespace lumifolio
