#include "album/scan/tree_scan.h"

#include "album/files/folder_listing.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/host/build_report.h"
#include "album/media/photo_copy.h"
#include "album/media/photo_dates.h"
#include "album/media/shown_size.h"
#include "album/media/video_probe.h"
#include "album/media/video_publish.h"
#include "model/album_plan.h"
#include "model/path_names.h"
#include "model/picture_endings.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

// What the album makes of a file of the tree, by its name; nothing for one it leaves out.
std::optional<PhotoKind> kindOfFile(const QString &name, bool withVideos)
{
    if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return PhotoKind::Jpeg;
    if (hasPictureEnding(name))
        return PhotoKind::Picture;
    if (withVideos && isVideoFile(name))
        return PhotoKind::Video;
    return std::nullopt;
}

// The files of the folder that the album takes, with what it makes of each, in name order.
QVector<std::pair<QString, PhotoKind>> entriesOf(const FolderListing &listing, bool withVideos)
{
    QVector<std::pair<QString, PhotoKind>> entries;
    for (const QString &name : listing.files) {
        if (const std::optional<PhotoKind> kind = kindOfFile(name, withVideos))
            entries.append({name, *kind});
    }
    return entries;
}

QStringList namesOf(const QVector<std::pair<QString, PhotoKind>> &entries)
{
    QStringList names;
    names.reserve(entries.size());
    for (const auto &entry : entries)
        names << entry.first;
    return names;
}

QString baseNameOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? fileName.left(dot) : fileName).toCaseFolded();
}

// A JPEG made of a HEIC at quality 92 takes about twice its bytes.
constexpr qint64 PictureGrowth = 2;

// A Live Photo's clip is this short at most; a longer video of the photo's name is a video.
constexpr double LiveClipSeconds = 10;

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
    // A folder being scanned: its path and index in the plan, its open handle (or AT_FDCWD),
    // the section it adds to.
    struct ScannedFolder {
        const QString &path;
        qint32 index;
        int fd;
        const QString &sectionName;
    };
    void takeEntry(const ScannedFolder &in, const QString &name, PhotoKind kind, const QString &clip,
                   const QHash<QString, qint32> &videos);
    // Its size in bytes.
    qint64 checkReadable(int folderFd, const QString &photoPath, const QString &fileName);
    // Probes the folder's videos; those that cannot be shown are told and left out, a Live
    // Photo's clip is given to its photo. The video facts, by file name.
    QHash<QString, qint32> probeVideos(const QString &folder, const QVector<std::pair<QString, PhotoKind>> &entries,
                                       QHash<QString, QString> &clipsOfPhotos);
    // What the video takes in the album, by its estimate.
    qint64 publishedBytes(qint32 video, qint64 sourceBytes) const;
    QVector<NameWish> wishesInNameOrder(qsizetype first, qsizetype end, QVector<qsizetype> &order) const;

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
    const QVector<std::pair<QString, PhotoKind>> entries = entriesOf(listing, plan_.videos);
    const QStringList names = namesOf(entries);
    const auto folderIndex = qint32(tree_.folders.size());
    tree_.folders.append({folder, keyOf(names)});
    if (entries.isEmpty())
        return;
    // Each photo is asked about by its name within the open folder: tens of thousands of photos
    // would each cost a look-up of the whole path.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const auto closeFolder = qScopeGuard([folderFd] {
        if (folderFd >= 0)
            ::close(folderFd);
    });
    QHash<QString, QString> clipsOfPhotos;
    const QHash<QString, qint32> videos = probeVideos(folder, entries, clipsOfPhotos);
    QHash<QString, PhotoKind> kinds;
    for (const auto &entry : entries)
        kinds.insert(entry.first, entry.second);
    for (const QString &clip : std::as_const(clipsOfPhotos))
        kinds.remove(clip); // no entry of its own
    const QString sectionName = nameAfterLastSeparator(folder);
    for (const QString &name : plan_.orderByDate ? dates_.inDateOrder(folder, names) : names) {
        if (host_.cancelled())
            throw BuildCancelled{};
        const QString path = pathInFolder(folder, name);
        host_.progress({BuildStep::ScanTree, path, ++photosMet_, 0});
        const auto kind = kinds.constFind(name);
        if (kind == kinds.constEnd() || path == plan_.coverPhotoPath
            || (*kind == PhotoKind::Video && !videos.contains(name)))
            continue;
        takeEntry({folder, folderIndex, folderFd >= 0 ? folderFd : AT_FDCWD, sectionName}, name, *kind,
                  clipsOfPhotos.value(name), videos);
    }
}

// The entry: checked readable, counted, named and put in its section; a picture whose header
// cannot be read has nothing to show and gets no pages.
void TreeScanner::takeEntry(const ScannedFolder &in, const QString &name, PhotoKind kind, const QString &clip,
                            const QHash<QString, qint32> &videos)
{
    const QString path = pathInFolder(in.path, name);
    const qint64 bytes = checkReadable(in.fd, path, name);
    if (kind == PhotoKind::Picture && shownSizeOf(path).isEmpty()) {
        tree_.unshown << unshownLine(path);
        return;
    }
    PlannedPhoto photo{in.index, 0, 0, name, {}, kind, clip, videos.value(clip.isEmpty() ? name : clip, -1)};
    if (kind == PhotoKind::Jpeg)
        names_.reserve(name);
    if (kind != PhotoKind::Video) // copied as it is, into Photos or Originals
        tree_.photoBytes += bytes;
    if (kind == PhotoKind::Picture)
        tree_.conversionBytes += PictureGrowth * bytes;
    if (kind == PhotoKind::Video)
        tree_.conversionBytes += publishedBytes(photo.video, bytes);
    if (!clip.isEmpty())
        tree_.conversionBytes += publishedBytes(photo.video, checkReadable(in.fd, pathInFolder(in.path, clip), clip));
    photo.section = tree_.sectionNamed(in.sectionName);
    QVector<qint32> &inSection = tree_.sections[photo.section].photos;
    photo.indexInSection = qint32(inSection.size());
    tree_.photos.append(photo);
    inSection.append(qint32(tree_.photos.size() - 1));
}

QHash<QString, qint32> TreeScanner::probeVideos(const QString &folder,
                                                const QVector<std::pair<QString, PhotoKind>> &entries,
                                                QHash<QString, QString> &clipsOfPhotos)
{
    QHash<QString, QString> stillsByBase;
    for (const auto &[name, kind] : entries) {
        if (kind != PhotoKind::Video)
            stillsByBase.insert(baseNameOf(name), name);
    }
    QHash<QString, qint32> videos;
    for (const auto &[name, kind] : entries) {
        if (kind != PhotoKind::Video)
            continue;
        const QString path = pathInFolder(folder, name);
        QString reason;
        const std::optional<VideoFacts> facts = probeVideo(path, &reason);
        if (!facts) {
            tree_.unshown << unshownLine(path, reason);
            continue;
        }
        const QString still = stillsByBase.value(baseNameOf(name));
        if (!still.isEmpty() && name.endsWith(QLatin1String(".mov"), Qt::CaseInsensitive)
            && facts->seconds < LiveClipSeconds && !clipsOfPhotos.contains(still))
            clipsOfPhotos.insert(still, name);
        videos.insert(name, qint32(tree_.videos.size()));
        tree_.videos.append(*facts);
    }
    return videos;
}

void TreeScanner::noteLeftOut(const QString &folder, const FolderListing &listing)
{
    for (const QString &name : listing.undecodable) {
        if (name.endsWith(QLatin1Char('/')) || kindOfFile(name, plan_.videos))
            tree_.leftOut << pathInFolder(folder, name);
    }
    for (const QString &name : listing.files) {
        if (!kindOfFile(name, plan_.videos))
            tree_.skipped << pathInFolder(folder, name);
    }
    for (const QString &name : listing.hiddenFiles)
        tree_.skipped << pathInFolder(folder, name);
}

// The photo by its name within the open folder, or by its path when the folder is AT_FDCWD.
qint64 TreeScanner::checkReadable(int folderFd, const QString &photoPath, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(folderFd == AT_FDCWD ? photoPath : fileName);
    struct stat info {};
    if (::fstatat(folderFd, path.constData(), &info, 0) != 0
        || ::faccessat(folderFd, path.constData(), R_OK, AT_EACCESS) != 0)
        throw BuildFailure{QCoreApplication::translate("Album", "Could not read the photo %1: %2")
                               .arg(photoPath, systemReason(errno))};
    return info.st_size;
}

qint64 TreeScanner::publishedBytes(qint32 video, qint64 sourceBytes) const
{
    const VideoPublishing how{plan_.photoSize, plan_.webSized(), {}};
    return estimatedPublishedBytes(tree_.videos.at(video), how, sourceBytes);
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
        QVector<qsizetype> order;
        const QStringList albumNames = names_.nameFolder(wishesInNameOrder(first, end, order));
        for (qsizetype i = 0; i < order.size(); ++i) {
            PlannedPhoto &photo = photos[order.at(i)];
            if (albumNames.at(i) != photo.fileName)
                photo.newName = albumNames.at(i);
        }
    }
}

// The wishes of the photos from first to end, in the order of their file names; order gets
// the photo of each.
QVector<NameWish> TreeScanner::wishesInNameOrder(qsizetype first, qsizetype end, QVector<qsizetype> &order) const
{
    const QVector<PlannedPhoto> &photos = tree_.photos;
    QStringList names;
    QHash<QString, qsizetype> photoNamed;
    for (qsizetype i = first; i < end; ++i) {
        names << photos.at(i).fileName;
        photoNamed.insert(photos.at(i).fileName, i);
    }
    if (plan_.orderByDate)
        sortForWalk(names);
    QVector<NameWish> wishes;
    wishes.reserve(names.size());
    for (const QString &name : std::as_const(names)) {
        const PlannedPhoto &photo = photos.at(photoNamed.value(name));
        order.append(photoNamed.value(name));
        wishes.append({photo.nameAsJpeg(), photo.kind == PhotoKind::Jpeg});
    }
    return wishes;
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
        if (found == scanned.constEnd() || *found != keyOf(namesOf(entriesOf(listing, plan.videos))))
            treeChanged(folder);
        ++met;
    });
    if (met != scanned.size())
        treeChanged(plan.photosFolder); // a folder went
}

} // namespace lumifolio
