#include "album/rebuild/existing_album.h"

#include "album/files/album_handles.h"
#include "album/files/folder_listing.h"
#include "album/files/write_target.h"
#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/rebuild/build_context.h"
#include "model/path_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

// Photo pages are a few KB; one read takes nearly all of them. A longer one is read whole:
// a caption can be any length, and its page may be its only copy.
constexpr qsizetype ReadAtOnce = 64 * 1024;
// A page longer than this is none of ours, unless it says so: then the build stops.
constexpr qint64 LongestPage = 256 * 1024 * 1024;

[[noreturn]] void tooLong(const QString &path)
{
    throw BuildFailure{QCoreApplication::translate("Album",
                                                   "The page %1 is too large to be read for its caption and title.\n"
                                                   "Please make it smaller, or move it out of the album folder.")
                           .arg(path)};
}

// The whole page; nothing when it is missing, not a plain file or too long to be one of ours.
std::optional<QByteArray> pageBytes(int fd, const struct stat &info, const QString &path)
{
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    QByteArray bytes(std::min<qint64>(std::max<qint64>(info.st_size, 0) + 1, ReadAtOnce), Qt::Uninitialized);
    qsizetype n = readAt(fd, bytes.data(), bytes.size(), 0);
    while (n == bytes.size()) { // grown since it was looked at, or longer than one read
        if (bytes.size() > LongestPage) {
            if (factsOfPage(QString::fromUtf8(bytes.left(ReadAtOnce))).pageType.isEmpty())
                return std::nullopt;
            tooLong(path);
        }
        bytes.resize(std::max<qint64>(bytes.size() * 2, info.st_size + 1));
        const qsizetype more = readAt(fd, bytes.data() + n, bytes.size() - n, n);
        n = more < 0 ? -1 : n + more;
    }
    if (n < 0)
        return std::nullopt;
    bytes.truncate(n);
    return bytes;
}

// What the page says of itself; what was read is remembered, so that the build need not read
// it again.
PageFacts readPage(BuildContext &build, const QString &path)
{
    const FileInFolder page = build.handles.locate(path);
    const int fd = ::openat(page.folder, page.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return PageFacts();
    struct stat info {};
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    const std::optional<QByteArray> bytes = ::fstat(fd, &info) == 0 ? pageBytes(fd, info, path) : std::nullopt;
    if (!bytes)
        return PageFacts();
    PageFacts facts = factsOfPage(QString::fromUtf8(*bytes));
    build.known.rememberPage(path, stateOf(info), *bytes, facts);
    return facts;
}

// From the last build's index when the page is as that build left it, else from the page.
// The state is asked for by name within the open folder: tens of thousands of pages would
// each cost a look-up of the whole path.
PageFacts factsOf(BuildContext &build, int folderFd, const QString &folder, const QString &name)
{
    struct stat info {};
    const QString path = folder + name;
    if (folderFd >= 0 && ::fstatat(folderFd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(info.st_mode)) {
        if (std::optional<PageFacts> recalled = build.known.recalledFacts(path, stateOf(info)))
            return *std::move(recalled);
    }
    return readPage(build, path);
}

// The page files of a folder of the album; none when there is no such folder yet.
QStringList pageFilesOf(const QString &folder)
{
    QStringList pages;
    try {
        for (const QString &name : listFolder(folder).files) {
            if (name.endsWith(QLatin1String(".htm")))
                pages << name;
        }
    } catch (const BuildFailure &) {
        // A first build: nothing to keep.
    }
    return pages;
}

} // namespace

ExistingAlbum ExistingAlbum::read(BuildContext &build, const QString &albumFolder)
{
    ExistingAlbum album;
    const QString pages = albumFolder + QStringLiteral("/Pages/");
    QSet<QString> twins;
    const int pagesFd = build.handles.folderHandle(QStringLiteral("Pages"));
    for (const QString &name : pageFilesOf(pages)) {
        PageFacts facts = factsOf(build, pagesFd, pages, name);
        if (facts.pageType == SlideShowPageType)
            twins.insert(name);
        else if (facts.pageType == PhotoPageType)
            album.addPhotoPage(name, std::move(facts));
    }
    build.known.allPagesSeen();
    for (PhotoPage &photo : album.photoPages_) {
        const QString twin = showPageNameOf(photo.pageName); // x.htm and x.jpg lose the same four characters
        if (twins.contains(twin))
            photo.twinName = twin;
    }
    const QString sections = albumFolder + QStringLiteral("/Sections/");
    for (const QString &name : pageFilesOf(sections)) {
        const QString type = readPage(build, sections + name).pageType;
        if (type == SectionListPageType || type == ThumbnailPageType)
            album.sectionPages_ << name;
    }
    return album;
}

void ExistingAlbum::addPhotoPage(const QString &name, PageFacts facts)
{
    const bool own = !facts.photoCopy.isEmpty() && name.compare(pageNameOf(facts.photoCopy), Qt::CaseInsensitive) == 0;
    if (!own) {
        if (!facts.source.isEmpty() && !userCopies_.contains(facts.source))
            userCopies_.insert(facts.source, std::move(facts.text));
        return;
    }
    const int index = int(photoPages_.size());
    if (!facts.source.isEmpty() && !bySource_.contains(facts.source))
        bySource_.insert(facts.source, index);
    byPageName_.insert(name.toCaseFolded(), index);
    photoPages_.append({name, QString(), std::move(facts.photoCopy), std::move(facts.source), std::move(facts.text)});
}

std::optional<TypedText> ExistingAlbum::textFor(const QString &source, const QString &pageName) const
{
    // By name a page that shows this photo, or that never recorded its photo: the names of
    // same-named photos shift when one is added elsewhere.
    const auto named = byPageName_.constFind(pageName.toCaseFolded());
    if (named != byPageName_.constEnd()) {
        const PhotoPage &page = photoPages_.at(*named);
        if (page.source == source || page.source.isEmpty())
            return page.text;
    }
    const auto recorded = bySource_.constFind(source);
    if (recorded != bySource_.constEnd())
        return photoPages_.at(*recorded).text;
    const auto copy = userCopies_.constFind(source);
    if (copy != userCopies_.constEnd())
        return *copy;
    return std::nullopt;
}

namespace {

// Names as the album's file system compares them.
QString keyOf(const FileSystemTraits &fileSystem, const QString &name)
{
    return fileSystem.ignoresCase ? name.toCaseFolded() : name;
}

QSet<QString> keysOf(const FileSystemTraits &fileSystem, const QSet<QString> &names)
{
    QSet<QString> keys;
    keys.reserve(names.size());
    for (const QString &name : names)
        keys.insert(keyOf(fileSystem, name));
    return keys;
}

} // namespace

QStringList ExistingAlbum::staleFiles(const FileSystemTraits &fileSystem, const QString &photosFolder,
                                      const QSet<QString> &pagesWritten, const QSet<QString> &sectionPagesWritten,
                                      const QSet<QString> &photoCopiesWritten) const
{
    const QSet<QString> pages = keysOf(fileSystem, pagesWritten), sections = keysOf(fileSystem, sectionPagesWritten),
                        copies = keysOf(fileSystem, photoCopiesWritten);
    const auto key = [&fileSystem](const QString &name) { return keyOf(fileSystem, name); };
    QStringList stale;
    for (const PhotoPage &photo : photoPages_) {
        if (pages.contains(key(photo.pageName)))
            continue;
        // A photo still in the tree keeps the pages that show it, whatever became of their names.
        if (!photo.source.isEmpty() && QFileInfo::exists(pathInFolder(photosFolder, photo.source)))
            continue;
        stale << QStringLiteral("Pages/") + photo.pageName;
        if (!photo.twinName.isEmpty() && !pages.contains(key(photo.twinName)))
            stale << QStringLiteral("Pages/") + photo.twinName;
        if (!copies.contains(key(photo.photoCopy)))
            stale << QStringLiteral("Photos/") + photo.photoCopy;
    }
    for (const QString &name : sectionPages_) {
        if (!sections.contains(key(name)))
            stale << QStringLiteral("Sections/") + name;
    }
    stale.removeDuplicates();
    return stale;
}

} // namespace lumifolio
