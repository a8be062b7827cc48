#include "album/scan/tree_scan.h"

#include "album/files/folder_listing.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/media/photo_copy.h"
#include "album/media/photo_dates.h"
#include "model/album_settings.h"
#include "model/path_names.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

bool isPhoto(const QString &name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

QStringList photosOf(const FolderListing &listing)
{
    QStringList photos;
    for (const QString &name : listing.files) {
        if (isPhoto(name))
            photos << name;
    }
    return photos;
}

size_t keyOf(const QStringList &photos)
{
    return qHashRange(photos.begin(), photos.end());
}

// Every folder of the tree, depth first, each listed before its sub-folders.
void forEachFolder(const QString &folder, const QString &skipFolder,
                   const std::function<void(const QString &, const FolderListing &)> &visit)
{
    const FolderListing listing = listFolder(folder);
    visit(folder, listing);
    for (const QString &name : listing.folders) {
        const QString path = pathInFolder(folder, name);
        if (path != skipFolder)
            forEachFolder(path, skipFolder, visit);
    }
}

class TreeScanner {
public:
    TreeScanner(const AlbumSettings &settings, BuildHost &host) : settings_(settings), host_(host) {}

    void scanFolder(const QString &folder, const FolderListing &listing);
    // Once every photo's own name is reserved.
    void nameAlbumFiles();
    TreePlan takePlan() { return std::move(plan_); }

private:
    void noteLeftOut(const QString &folder, const FolderListing &listing);
    void checkReadable(int folderFd, const QString &photoPath, const QString &fileName);
    QStringList inNameOrder(qsizetype first, qsizetype end) const;

    const AlbumSettings &settings_;
    BuildHost &host_;
    TreePlan plan_;
    PhotoNames names_;
    PhotoDates dates_;
    int photosMet_ = 0;
};

void TreeScanner::scanFolder(const QString &folder, const FolderListing &listing)
{
    noteLeftOut(folder, listing);
    const QStringList photos = photosOf(listing);
    const auto folderIndex = qint32(plan_.folders.size());
    plan_.folders.append({folder, keyOf(photos)});
    if (photos.isEmpty())
        return;
    // Each photo is asked about by its name within the open folder: tens of thousands of photos
    // would each cost a look-up of the whole path.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const auto closeFolder = qScopeGuard([folderFd] {
        if (folderFd >= 0)
            ::close(folderFd);
    });
    const QString sectionName = nameAfterLastSeparator(folder);
    for (const QString &name : settings_.orderByDate ? dates_.inDateOrder(folder, photos) : photos) {
        if (host_.cancelled())
            throw BuildCancelled{};
        const QString path = pathInFolder(folder, name);
        host_.progress({BuildStep::ScanTree, path, ++photosMet_, 0});
        if (path == settings_.coverPhotoPath)
            continue;
        checkReadable(folderFd >= 0 ? folderFd : AT_FDCWD, path, name);
        names_.reserve(name);
        const qint32 section = plan_.sectionNamed(sectionName);
        QVector<qint32> &inSection = plan_.sections[section].photos;
        plan_.photos.append({folderIndex, section, qint32(inSection.size()), name, {}});
        inSection.append(qint32(plan_.photos.size() - 1));
    }
}

void TreeScanner::noteLeftOut(const QString &folder, const FolderListing &listing)
{
    for (const QString &name : listing.undecodable) {
        if (name.endsWith(QLatin1Char('/')) || isPhoto(name))
            plan_.leftOut << pathInFolder(folder, name);
    }
    for (const QString &name : listing.files) {
        if (!isPhoto(name))
            plan_.skipped << pathInFolder(folder, name);
    }
    for (const QString &name : listing.hiddenFiles)
        plan_.skipped << pathInFolder(folder, name);
}

// The photo by its name within the open folder, or by its path when the folder is AT_FDCWD.
void TreeScanner::checkReadable(int folderFd, const QString &photoPath, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(folderFd == AT_FDCWD ? photoPath : fileName);
    struct stat info {};
    if (::fstatat(folderFd, path.constData(), &info, 0) != 0
        || ::faccessat(folderFd, path.constData(), R_OK, AT_EACCESS) != 0)
        throw BuildFailure{QCoreApplication::translate("Album", "Could not read the photo %1: %2")
                               .arg(photoPath, systemReason(errno))};
    plan_.photoBytes += info.st_size;
}

// Folder by folder, in the order of their names whatever order the pages show them in.
void TreeScanner::nameAlbumFiles()
{
    names_.takeCoverPhotoName(settings_.coverPhotoName);
    QVector<PlannedPhoto> &photos = plan_.photos;
    for (qsizetype first = 0, end = 0; first < photos.size(); first = end) {
        end = first;
        while (end < photos.size() && photos.at(end).folder == photos.at(first).folder)
            ++end;
        names_.enterFolder(inNameOrder(first, end));
        for (qsizetype i = first; i < end; ++i) {
            const QString albumName = names_.albumNameFor(photos.at(i).fileName);
            if (albumName != photos.at(i).fileName)
                photos[i].newName = albumName;
        }
    }
}

QStringList TreeScanner::inNameOrder(qsizetype first, qsizetype end) const
{
    QStringList names;
    names.reserve(end - first);
    for (qsizetype i = first; i < end; ++i)
        names << plan_.photos.at(i).fileName;
    if (settings_.orderByDate)
        sortForWalk(names);
    return names;
}

} // namespace

TreePlan scanTree(const AlbumSettings &settings, const QString &skipFolder, BuildHost &host)
{
    TreeScanner scanner(settings, host);
    forEachFolder(settings.photosFolder, skipFolder,
                  [&](const QString &folder, const FolderListing &listing) { scanner.scanFolder(folder, listing); });
    scanner.nameAlbumFiles();
    return scanner.takePlan();
}

void checkTreeUnchanged(const AlbumSettings &settings, const QString &skipFolder, const TreePlan &plan)
{
    QHash<QString, size_t> scanned;
    scanned.reserve(plan.folders.size());
    for (const PlannedFolder &folder : plan.folders)
        scanned.insert(folder.path, folder.photosKey);
    qsizetype met = 0;
    forEachFolder(settings.photosFolder, skipFolder, [&](const QString &folder, const FolderListing &listing) {
        const auto found = scanned.constFind(folder);
        if (found == scanned.constEnd() || *found != keyOf(photosOf(listing)))
            treeChanged(folder);
        ++met;
    });
    if (met != scanned.size())
        treeChanged(settings.photosFolder); // a folder went
}

} // namespace lumifolio
