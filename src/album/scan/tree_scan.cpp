#include "album/scan/tree_scan.h"

#include "album/files/folder_listing.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/media/photo_copy.h"
#include "album/media/photo_dates.h"
#include "model/album_plan.h"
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
    TreeScanner(const AlbumPlan &plan, BuildHost &host) : plan_(plan), host_(host) {}

    void scanFolder(const QString &folder, const FolderListing &listing);
    // Once every photo's own name is reserved.
    void nameAlbumFiles();
    TreePlan takePlan() { return std::move(tree_); }

private:
    void noteLeftOut(const QString &folder, const FolderListing &listing);
    void checkReadable(int folderFd, const QString &photoPath, const QString &fileName);
    QStringList inNameOrder(qsizetype first, qsizetype end) const;

    const AlbumPlan &plan_;
    BuildHost &host_;
    TreePlan tree_;
    PhotoNames names_;
    PhotoDates dates_;
    int photosMet_ = 0;
};

void TreeScanner::scanFolder(const QString &folder, const FolderListing &listing)
{
    noteLeftOut(folder, listing);
    const QStringList photos = photosOf(listing);
    const auto folderIndex = qint32(tree_.folders.size());
    tree_.folders.append({folder, keyOf(photos)});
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
    for (const QString &name : plan_.orderByDate ? dates_.inDateOrder(folder, photos) : photos) {
        if (host_.cancelled())
            throw BuildCancelled{};
        const QString path = pathInFolder(folder, name);
        host_.progress({BuildStep::ScanTree, path, ++photosMet_, 0});
        if (path == plan_.coverPhotoPath)
            continue;
        checkReadable(folderFd >= 0 ? folderFd : AT_FDCWD, path, name);
        names_.reserve(name);
        const qint32 section = tree_.sectionNamed(sectionName);
        QVector<qint32> &inSection = tree_.sections[section].photos;
        tree_.photos.append({folderIndex, section, qint32(inSection.size()), name, {}});
        inSection.append(qint32(tree_.photos.size() - 1));
    }
}

void TreeScanner::noteLeftOut(const QString &folder, const FolderListing &listing)
{
    for (const QString &name : listing.undecodable) {
        if (name.endsWith(QLatin1Char('/')) || isPhoto(name))
            tree_.leftOut << pathInFolder(folder, name);
    }
    for (const QString &name : listing.files) {
        if (!isPhoto(name))
            tree_.skipped << pathInFolder(folder, name);
    }
    for (const QString &name : listing.hiddenFiles)
        tree_.skipped << pathInFolder(folder, name);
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
    tree_.photoBytes += info.st_size;
}

// Folder by folder, in the order of their names whatever order the pages show them in.
void TreeScanner::nameAlbumFiles()
{
    names_.takeCoverPhotoName(plan_.coverPhotoName);
    QVector<PlannedPhoto> &photos = tree_.photos;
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
        names << tree_.photos.at(i).fileName;
    if (plan_.orderByDate)
        sortForWalk(names);
    return names;
}

} // namespace

TreePlan scanTree(const AlbumPlan &plan, const QString &skipFolder, BuildHost &host)
{
    TreeScanner scanner(plan, host);
    forEachFolder(plan.photosFolder, skipFolder,
                  [&](const QString &folder, const FolderListing &listing) { scanner.scanFolder(folder, listing); });
    scanner.nameAlbumFiles();
    return scanner.takePlan();
}

void checkTreeUnchanged(const AlbumPlan &plan, const QString &skipFolder, const TreePlan &tree)
{
    QHash<QString, size_t> scanned;
    scanned.reserve(tree.folders.size());
    for (const PlannedFolder &folder : tree.folders)
        scanned.insert(folder.path, folder.photosKey);
    qsizetype met = 0;
    forEachFolder(plan.photosFolder, skipFolder, [&](const QString &folder, const FolderListing &listing) {
        const auto found = scanned.constFind(folder);
        if (found == scanned.constEnd() || *found != keyOf(photosOf(listing)))
            treeChanged(folder);
        ++met;
    });
    if (met != scanned.size())
        treeChanged(plan.photosFolder); // a folder went
}

} // namespace lumifolio
