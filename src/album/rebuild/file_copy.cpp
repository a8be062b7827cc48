#include "album/rebuild/file_copy.h"

#include "album/files/album_handles.h"
#include "album/files/file_state.h"
#include "album/files/write_target.h"
#include "album/host/build_failure.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/current_outputs.h"
#include "album/rebuild/photo_fingerprint.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

[[noreturn]] void fail(const QString &source, const QString &target, int error)
{
    throw BuildFailure{
        QCoreApplication::translate("Album", "Could not copy %1 to %2: %3").arg(source, target, systemReason(error))};
}

// The ways bytes can move from one file to another, best first: the kernel copies (and
// clones where the file system can), the kernel moves them through a pipe, we read and write.
enum Way { CopyRange, SendFile, ReadWrite };

ssize_t readAndWrite(int from, int to, off_t offset)
{
    char buffer[64 * 1024];
    const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(to, buffer + done, size_t(n - done), offset + done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? -1 : (errno = ENOSPC, -1);
        done += w;
    }
    return n;
}

// Bytes moved from offset on, 0 at the source's end, -1 with errno set.
ssize_t moveBytes(Way way, int from, int to, off_t offset, off_t length)
{
    if (way == CopyRange) {
        loff_t in = offset, out = offset;
        return ::copy_file_range(from, &in, to, &out, size_t(length), 0);
    }
    if (way == SendFile)
        return ::lseek(to, offset, SEEK_SET) < 0 ? -1 : ::sendfile(to, from, &offset, size_t(length));
    return readAndWrite(from, to, offset);
}

// A way that fails hands over to the next from where it stopped; the last one's failure is
// the reason given.
bool copyBytes(int from, int to, off_t size)
{
    Way way = CopyRange;
    for (off_t offset = 0; offset < size;) {
        const ssize_t n = moveBytes(way, from, to, offset, size - offset);
        if (n > 0)
            offset += n;
        else if (n == 0)
            return true; // the file shrank while it was copied: what was there is copied
        else if (errno != EINTR && way == ReadWrite)
            return false;
        else if (errno != EINTR)
            way = Way(way + 1);
    }
    return true;
}

// Moves all the bytes and then gives the copy its source's time, the mark of a finished copy.
// 0, or the reason it could not.
int fillCopy(int from, const struct stat &sourceInfo, int to)
{
    // Both times: exFAT through FUSE drops a change that leaves the access time out.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    if (!copyBytes(from, to, sourceInfo.st_size) || ::futimens(to, times) != 0) {
        const int error = errno;
        ::close(to);
        return error;
    }
    return ::close(to) == 0 ? 0 : errno; // a full disk can show only now
}

// A copy where there was none is written under the target's name: until it is finished it has
// not its source's time, so a build stopped or killed part-way never leaves what the next one
// takes for a finished copy. 0, the reason it could not, or EEXIST when a file came first.
int copyToNewFile(int from, const struct stat &sourceInfo, const FileInFolder &target)
{
    const int to =
        ::openat(target.folder, target.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (to < 0)
        return errno;
    const int error = fillCopy(from, sourceInfo, to);
    if (error != 0)
        ::unlinkat(target.folder, target.name.constData(), 0);
    return error;
}

// A copy over an earlier one is written under a temporary name and renamed over it only when
// it is whole: the earlier copy stays whole until then. 0, or the reason it could not.
int copyThroughTemporary(int from, const struct stat &sourceInfo, const FileInFolder &target)
{
    const QByteArray temporary = temporaryNameOf(target.name);
    const int to = createFreshAt(target.folder, temporary);
    if (to < 0)
        return errno;
    int error = fillCopy(from, sourceInfo, to);
    if (error == 0)
        error = putInPlace(target.folder, temporary, target.name);
    if (error != 0)
        ::unlinkat(target.folder, temporary.constData(), 0);
    return error;
}

// Copies from the file opened: the name may have been given to another file since it was
// looked at. What is copied, and the time the copy takes, come from that file. 0, or the
// reason it could not.
int copyOpened(int from, const struct stat &sourceInfo, const FileInFolder &target, bool targetPresent)
{
    const int error = targetPresent ? EEXIST : copyToNewFile(from, sourceInfo, target);
    if (error == EEXIST) // over an earlier copy, or a file that appeared since the look
        return copyThroughTemporary(from, sourceInfo, target);
    return error;
}

} // namespace

// The copy's current state is judged from the names as they are; a copy is made from the file
// opened, and remembered by what that file was.
void copyReplacing(const BuildContext &build, const QString &source, const QString &target)
{
    const QByteArray sourceName = QFile::encodeName(source);
    const FileInFolder targetFile = build.handles.locate(target);
    struct stat sourceInfo {};
    struct stat targetInfo {};
    // A link at the target is never taken for the copy, and is replaced. A first build need not
    // ask: should a file have come meanwhile, the new copy's exclusive create finds it.
    const bool present = !build.known.knownAbsentAtStart(target)
        && ::fstatat(targetFile.folder, targetFile.name.constData(), &targetInfo, AT_SYMLINK_NOFOLLOW) == 0;
    if (present) {
        if (::stat(sourceName.constData(), &sourceInfo) != 0)
            fail(source, target, errno);
        // The target may be the source itself (a cover photo picked from the album's own Photos
        // folder), which must survive; another name of it (a hard link) is replaced by a copy of
        // its own, the photo keeping its name.
        const Sameness sameness = samenessOf(targetFile, targetInfo, sourceName, sourceInfo);
        if (sameness == Sameness::SameName)
            return;
        if (sameness == Sameness::Other && photoCopyIsCurrent(build, target, sourceName, targetInfo, sourceInfo))
            return;
    }
    PhotoFingerprint photo;
    const int from = ::open(sourceName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int error = from < 0 || ::fstat(from, &sourceInfo) != 0 ? errno : !S_ISREG(sourceInfo.st_mode) ? EINVAL : 0;
    if (error == 0 && !fingerprintOf(build.photoDisks, sourceName, from, sourceInfo, photo))
        error = errno;
    if (error == 0)
        error = copyOpened(from, sourceInfo, targetFile, present);
    if (from >= 0)
        ::close(from);
    if (error != 0)
        fail(source, target, error);
    build.known.rememberCopy(target, photo);
}

bool removeUnfinishedCopies(const AlbumHandles &handles, const QString &folder)
{
    const FileInFolder located = handles.locate(folder + QStringLiteral("/."));
    const int fd = ::openat(located.folder, located.name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(fd >= 0 ? ::fdopendir(fd) : nullptr, ::closedir);
    if (fd >= 0 && !dir)
        ::close(fd);
    if (!dir)
        return false; // nothing can have been left where nothing can be read
    bool othersLeft = false;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (name.startsWith('.') && name.endsWith(".part") && name.size() > 6 && entry->d_type != DT_DIR
            && ::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0)
            continue;
        othersLeft = true;
    }
    return !othersLeft;
}

} // namespace lumifolio
