#include "album/build/build_preflight.h"

#include "album/build/request_checks.h"
#include "album/files/album_handles.h"
#include "album/host/build_failure.h"
#include "album/scan/tree_plan.h"
#include "model/album_plan.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace lumifolio {

namespace {

// A generous allowance per photo for its two pages and its section entries.
constexpr qint64 PageBytesPerPhoto = 16 * 1024;
constexpr qint64 PageBytesPerAlbum = 256 * 1024;

qint64 readableSize(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    const bool ok = fd >= 0 && ::fstat(fd, &info) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw BuildFailure{
            QCoreApplication::translate("Album", "Could not read %1: %2").arg(path, systemReason(error))};
    return info.st_size;
}

// An unnamed file that vanishes on close tells whether the folder takes new files, root or not.
void checkWritable(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    int fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        QByteArray name = path + "/.lumifolio-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0)
        throw BuildFailure{QCoreApplication::translate("Album", "The folder %1 cannot be written: %2")
                               .arg(folder, systemReason(errno))};
    ::close(fd);
}

qint64 bytesIn(const QString &folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

// What is needed rounded up and what is free rounded down, so that the message never shows
// more room than there is; under a megabyte is said so rather than "0 MB".
QString notEnoughSpaceText(const QString &albumFolder, qint64 needed, qint64 available)
{
    constexpr qint64 MB = 1024 * 1024;
    const qint64 neededMb = (needed + MB - 1) / MB;
    if (available < MB)
        return QCoreApplication::translate("Album",
                                           "There is not enough free space in %1 for the album: it needs about %2 MB, "
                                           "and less than 1 MB is free.")
            .arg(albumFolder)
            .arg(neededMb);
    return QCoreApplication::translate("Album",
                                       "There is not enough free space in %1 for the album: it needs about %2 MB, "
                                       "and %3 MB are free.")
        .arg(albumFolder)
        .arg(neededMb)
        .arg(available / MB);
}

// The copies of an earlier build are replaced, not added to; they are counted only when the
// room looks short, as that costs a look at every one of them.
void checkFreeSpace(const QString &albumFolder, qint64 needed, const std::function<qint64()> &replacedBytes)
{
    struct statvfs disk {};
    // Nothing to go by where the system cannot say, or a file system reports no size at all
    // (some FUSE ones): the copies will tell.
    if (::statvfs(QFile::encodeName(albumFolder).constData(), &disk) != 0 || disk.f_blocks == 0)
        return;
    const qint64 available = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    if (needed <= available || (needed -= replacedBytes()) <= available)
        return;
    throw BuildFailure{notEnoughSpaceText(albumFolder, needed, available)};
}

} // namespace

QList<ChosenCopy> chosenCopies(const AlbumPlan &s, const QString &programFolder)
{
    static const char *const NavigationBitmaps[] = {"next.gif",  "previous.gif", "contents.gif", "home.gif",
                                                    "views.gif", "show.gif",     "stop.gif"};
    const AlbumLayout layout = s.layout();
    QList<ChosenCopy> copies;
    for (const char *bitmap : NavigationBitmaps)
        copies.append({programFolder + QLatin1Char('/') + QLatin1String(bitmap),
                       layout.file(AlbumFolder::Bitmaps, QLatin1String(bitmap))});
    if (!s.backImagePath.isEmpty())
        copies.append({s.backImagePath, layout.file(AlbumFolder::Bitmaps, s.backImageName)});
    if (!s.coverPhotoPath.isEmpty())
        copies.append({s.coverPhotoPath, layout.file(AlbumFolder::Photos, s.coverPhotoName)});
    if (!s.soundPath.isEmpty())
        copies.append({s.soundPath, layout.file(AlbumFolder::Sounds, s.soundName)});
    return copies;
}

void checkBeforeWriting(const AlbumPlan &plan, const QString &programFolder, const TreePlan &tree)
{
    qint64 needed = tree.photoBytes + tree.conversionBytes + tree.photos.size() * PageBytesPerPhoto + PageBytesPerAlbum;
    if (plan.originals)
        needed += tree.photoBytes;
    for (const ChosenCopy &copy : chosenCopies(plan, programFolder))
        needed += readableSize(copy.source);
    checkWritable(plan.albumFolder);
    // Every folder the build writes into; a link among them would have it write elsewhere.
    const AlbumLayout layout = plan.layout();
    for (const AlbumFolder own : AlbumLayout::folders()) {
        const QString refusal = ownFolderRefusal(plan.albumFolder, AlbumLayout::nameOf(own));
        if (!refusal.isEmpty())
            throw BuildFailure{refusal};
        const QString folder = layout.folder(own);
        if (QFileInfo(folder).isDir())
            checkWritable(folder);
    }
    checkFreeSpace(plan.albumFolder, needed, [&] { return bytesIn(layout.folder(AlbumFolder::Photos)); });
}

} // namespace lumifolio
