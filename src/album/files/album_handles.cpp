#include "album/files/album_handles.h"

#include "album/files/write_target.h"
#include "album/host/build_failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumifolio {

const char *const OwnFolders[9] = {"Bitmaps", "Photos",     "Pages",         "Sections", "Sounds",
                                   "Styles",  "Thumbnails", "Thumbnails/2x", "Originals"};

namespace {

struct Handles {
    QString albumPrefix; // the album folder and "/"
    int album = -1;
    QHash<QString, int> own; // by folder name
    FileSystemTraits fileSystem;
};

Handles *handles = nullptr;

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void refuse(const QString &message)
{
    throw BuildFailure{message};
}

// A folder of the album's own, made when missing and opened without following a link, inside
// the folder it lies in, already open.
int openOwnFolder(int parent, const QString &albumFolder, const QString &name, bool make)
{
    const QByteArray encoded = QFile::encodeName(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    if (make && ::mkdirat(parent, encoded.constData(), 0777) != 0 && errno != EEXIST)
        refuse(QCoreApplication::translate("Album", "Could not make the folder %1/%2: %3")
                   .arg(albumFolder, name, reason(errno)));
    const int fd = ::openat(parent, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (!make && errno == ENOENT))
        return fd;
    const QString refusal = ownFolderRefusal(albumFolder, name);
    refuse(refusal.isEmpty() ? QCoreApplication::translate("Album", "Could not open the folder %1/%2: %3")
                                   .arg(albumFolder, name, reason(errno))
                             : refusal);
}

// Whether the build makes the folder when it is missing: some only when it puts files there.
bool madeByTheBuild(const QString &name, bool withThumbnails, bool withOriginals)
{
    if (name.startsWith(QLatin1String("Thumbnails")))
        return withThumbnails;
    return name != QLatin1String("Originals") || withOriginals;
}

// The spare files that replacing files left (write_target.h) go with the handles.
void closeAll()
{
    if (!handles)
        return;
    for (const int fd : std::as_const(handles->own)) {
        ::unlinkat(fd, SpareName, 0);
        ::close(fd);
    }
    ::unlinkat(handles->album, SpareName, 0);
    ::close(handles->album);
    delete std::exchange(handles, nullptr);
}

} // namespace

QString ownFolderRefusal(const QString &albumFolder, const QString &name)
{
    const QString path = albumFolder + QLatin1Char('/') + name;
    struct stat info {};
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

AlbumHandlesScope::AlbumHandlesScope(const QString &albumFolder, bool withThumbnails, bool withOriginals)
{
    auto opened = std::make_unique<Handles>();
    opened->albumPrefix = albumFolder + QLatin1Char('/');
    // The album folder itself is where the user chose to have it, a link on the way included.
    opened->album = ::open(QFile::encodeName(albumFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened->album < 0)
        refuse(
            QCoreApplication::translate("Album", "Could not open the folder %1: %2").arg(albumFolder, reason(errno)));
    handles = opened.release();
    for (const char *folder : OwnFolders) {
        const QString name = QLatin1String(folder);
        const bool make = madeByTheBuild(name, withThumbnails, withOriginals);
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        const int parent = slash < 0 ? handles->album : handles->own.value(name.left(slash), -1);
        if (parent < 0)
            continue; // in a folder the album has not
        try {
            const int fd = openOwnFolder(parent, albumFolder, name, make);
            if (fd >= 0)
                handles->own.insert(name, fd);
        } catch (const BuildFailure &) {
            closeAll(); // a constructor that throws has no destructor run
            throw;
        }
    }
    handles->fileSystem = learnFileSystem(handles->own.value(QStringLiteral("Pages")));
}

AlbumHandlesScope::~AlbumHandlesScope()
{
    closeAll();
}

FileInFolder locateFile(const QString &path)
{
    if (handles && path.startsWith(handles->albumPrefix)) {
        const qsizetype start = handles->albumPrefix.size();
        const qsizetype slash = path.indexOf(QLatin1Char('/'), start);
        if (slash < 0)
            return {handles->album, QFile::encodeName(path.mid(start))};
        const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
        const auto folder = handles->own.constFind(path.mid(start, last - start));
        if (folder != handles->own.constEnd())
            return {*folder, QFile::encodeName(path.mid(last + 1))};
    }
    return {AT_FDCWD, QFile::encodeName(path)};
}

const FileSystemTraits &albumFileSystem()
{
    static const FileSystemTraits Finest;
    return handles ? handles->fileSystem : Finest;
}

int albumFolderHandle(const QString &name)
{
    if (!handles)
        return -1;
    return name.isEmpty() ? handles->album : handles->own.value(name, -1);
}

} // namespace lumifolio
