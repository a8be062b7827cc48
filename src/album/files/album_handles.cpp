/*
 * Keeps the album folder and its own folders open, so that files in them are reached by a short
 * name from a handle instead of by their whole path. open() fills the handles, making folders the
 * build needs, and locate() turns a path into a handle and a name, falling back to the path
 * itself. closeAll() ends their use and takes the spare files away; it runs before each new
 * opening, after a failed one and on destruction. samenessOf() tells whether a located file and a
 * path meet in one file.
 */
#include "album/files/album_handles.h"

#include "album/files/write_target.h"
#include "album/host/build_failure.h"
#include "model/album_layout.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumifolio {

namespace {

[[noreturn]] void refuse(const QString &message)
{
    throw BuildFailure{message};
}

// A folder of the album's own, made when missing and opened without following a link, inside
// the folder it lies in, already open.
int openOwnFolder(int parent, const QString &albumFolder, const QString &name, bool make)
{
    // The parent handle already stands for the leading part of the name, so for "A/B" the folder
    // "B" is made and opened within A.
    const QByteArray encoded = QFile::encodeName(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    // EEXIST is no failure: the folder may be there from an earlier build. A file or link of that
    // name gives it too, and is turned down by the flags of openat below.
    if (make && ::mkdirat(parent, encoded.constData(), 0777) != 0 && errno != EEXIST)
        refuse(QCoreApplication::translate("Album", "Could not make the folder %1/%2: %3")
                   .arg(albumFolder, name, systemReason(errno)));
    const int fd = ::openat(parent, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A folder that is missing and not to be made gives -1 instead of a failure.
    if (fd >= 0 || (!make && errno == ENOENT))
        return fd;
    const QString refusal = ownFolderRefusal(albumFolder, name);
    refuse(refusal.isEmpty() ? QCoreApplication::translate("Album", "Could not open the folder %1/%2: %3")
                                   .arg(albumFolder, name, systemReason(errno))
                             : refusal);
}

// Whether the build makes the folder when it is missing: some only when it puts files there.
bool madeByTheBuild(AlbumFolder folder, bool withThumbnails, bool withOriginals, bool withVideos)
{
    if (AlbumLayout::onlyWithThumbnails(folder))
        return withThumbnails;
    if (folder == AlbumFolder::Videos)
        return withVideos;
    return folder != AlbumFolder::Originals || withOriginals;
}

} // namespace

QString ownFolderRefusal(const QString &albumFolder, const QString &name)
{
    const QString path = albumFolder + QLatin1Char('/') + name;
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder does not pass as a folder. The text is
    // empty as well when nothing can be found at the path, which leaves the caller to give the
    // system's reason.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return QString();
    if (S_ISLNK(info.st_mode))
        return QCoreApplication::translate(
                   "Album",
                   "The album's folder %1 is a link to %2. The album would write its files there, "
                   "over whatever has their names.\nPlease replace the link by a folder, or select "
                   "another Album Folder.")
            .arg(path, QFileInfo(path).symLinkTarget());
    return QCoreApplication::translate(
               "Album",
               "The album keeps a folder named %1, but %2 is a file.\nPlease move it away, or select "
               "another Album Folder.")
        .arg(name, path);
}

// The spare files that replacing files left (write_target.h) go with the handles.
void AlbumHandles::closeAll()
{
    if (album_ < 0)
        return;
    // Each spare is removed through its folder's handle, so this must come before the close. A
    // folder without one makes unlinkat fail, which is ignored.
    for (const int fd : std::as_const(own_)) {
        ::unlinkat(fd, SpareName, 0);
        ::close(fd);
    }
    ::unlinkat(album_, SpareName, 0);
    ::close(album_);
    // Back to the unopened state: a second call returns at once, and locate() falls back to whole
    // paths.
    album_ = -1;
    own_.clear();
    albumPrefix_.clear();
}

AlbumHandles::~AlbumHandles()
{
    closeAll();
}

void AlbumHandles::open(const QString &albumFolder, bool withThumbnails, bool withOriginals, bool withVideos)
{
    closeAll();
    // The album folder itself is where the user chose to have it, a link on the way included.
    const int album = ::open(QFile::encodeName(albumFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (album < 0)
        refuse(QCoreApplication::translate("Album", "Could not open the folder %1: %2")
                   .arg(albumFolder, systemReason(errno)));
    // Set before the loop so that closeAll() in the catch below closes this handle too.
    album_ = album;
    albumPrefix_ = albumFolder + QLatin1Char('/');
    for (const AlbumFolder folder : AlbumLayout::folders()) {
        const QString name = AlbumLayout::nameOf(folder);
        const bool make = madeByTheBuild(folder, withThumbnails, withOriginals, withVideos);
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        // A folder in a folder needs its parent in own_ by now, so folders() has to list "A"
        // before "A/B"; otherwise "A/B" is passed over.
        const int parent = slash < 0 ? album_ : own_.value(name.left(slash), -1);
        if (parent < 0)
            continue; // in a folder the album has not
        try {
            const int fd = openOwnFolder(parent, albumFolder, name, make);
            if (fd >= 0)
                own_.insert(name, fd);
        } catch (const BuildFailure &) {
            // No half-opened album remains: the folders opened so far are closed before the
            // failure goes on to the caller.
            closeAll();
            throw;
        }
    }
}

// The handle returned stays owned by this object and is good until closeAll(). With the album in
// "/a", "/a/x.htm" gives the album's handle and "x.htm", while "/a/P/x.htm" gives the handle of
// "P" if that is open. The prefix ends in a slash, so "/ab/x.htm" does not match.
FileInFolder AlbumHandles::locate(const QString &path) const
{
    if (album_ >= 0 && path.startsWith(albumPrefix_)) {
        const qsizetype start = albumPrefix_.size();
        const qsizetype slash = path.indexOf(QLatin1Char('/'), start);
        if (slash < 0)
            return {album_, QFile::encodeName(path.mid(start))};
        const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
        const auto folder = own_.constFind(path.mid(start, last - start));
        if (folder != own_.constEnd())
            return {*folder, QFile::encodeName(path.mid(last + 1))};
    }
    // With AT_FDCWD the *at calls treat the name as an ordinary path.
    return {AT_FDCWD, QFile::encodeName(path)};
}

namespace {

// The folder of a path and the file's name in it.
std::pair<QByteArray, QByteArray> splitPath(const QByteArray &path)
{
    // "x" gives "." and "x", "/x" gives "/" and "x", "/a/x" gives "/a" and "x".
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    return {folder, path.mid(slash + 1)};
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    // Inode numbers are unique within one device, so both are compared.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// One file can have several names through hard links, so a match of the files is followed by a
// look at where each name lies. Folders are compared by identity, not by text, so another spelling
// of the same folder still counts as the same name.
Sameness samenessOf(const FileInFolder &file, const struct stat &fileInfo, const QByteArray &path,
                    const struct stat &pathInfo)
{
    if (!sameFile(fileInfo, pathInfo))
        return Sameness::Other;
    const auto [folder, name] = splitPath(path);
    const auto [fileFolder, fileName] =
        file.folder == AT_FDCWD ? splitPath(file.name) : std::pair{QByteArray(), file.name};
    struct stat folderAt {};
    struct stat folderOther {};
    const bool folderRead =
        file.folder == AT_FDCWD ? ::stat(fileFolder.constData(), &folderAt) == 0 : ::fstat(file.folder, &folderAt) == 0;
    // When either folder cannot be looked at, the answer is OtherName. File names are compared
    // byte for byte.
    const bool sameName = folderRead && ::stat(folder.constData(), &folderOther) == 0 && sameFile(folderAt, folderOther)
        && fileName == name;
    return sameName ? Sameness::SameName : Sameness::OtherName;
}

// An empty name stands for the album folder itself; -1 means that the folder is not open.
int AlbumHandles::folderHandle(const QString &name) const
{
    if (album_ < 0)
        return -1;
    return name.isEmpty() ? album_ : own_.value(name, -1);
}

} // namespace lumifolio
