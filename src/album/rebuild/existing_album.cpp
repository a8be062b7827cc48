#include "album/rebuild/existing_album.h"

#include "album/files/album_handles.h"
#include "album/files/folder_listing.h"
#include "album/files/write_target.h"
#include "album/format/packed_text.h"
#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/text_key.h"
#include "model/album_layout.h"
#include "model/path_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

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

// The entries of a sorted table with the key, in the order added.
template <typename Table> auto withKey(const Table &table, quint64 key)
{
    return std::equal_range(table.begin(), table.end(), std::make_pair(key, 0),
                            [](const auto &a, const auto &b) { return a.first < b.first; });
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
    album.ignoresCase_ = build.fileSystem.ignoresCase;
    const AlbumLayout layout(albumFolder);
    const QString pages = layout.folder(AlbumFolder::Pages) + QLatin1Char('/');
    QSet<QString> twins;
    const int pagesFd = build.handles.folderHandle(AlbumLayout::nameOf(AlbumFolder::Pages));
    for (const QString &name : pageFilesOf(pages)) {
        PageFacts facts = factsOf(build, pagesFd, pages, name);
        if (facts.pageType == SlideShowPageType)
            twins.insert(name);
        else if (facts.pageType == PhotoPageType)
            album.addPhotoPage(name, std::move(facts));
    }
    build.known.allPagesSeen();
    for (qsizetype i = 0; i < album.photoPages_.size(); ++i) {
        // x.htm and x.jpg lose the same four characters
        album.photoPages_[i].hasTwin = twins.contains(showPageNameOf(album.photoPage(i).pageName));
    }
    twins = {};
    album.indexPhotoPages();
    const QString sections = layout.folder(AlbumFolder::Sections) + QLatin1Char('/');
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
    photoPages_.append({packedPages_.size(), false});
    for (const QString *field : std::initializer_list<const QString *>{&name, &facts.photoCopy, &facts.source,
                                                                       &facts.text.caption, &facts.text.title})
        packText(packedPages_, *field);
}

ExistingAlbum::PhotoPage ExistingAlbum::photoPage(qsizetype index) const
{
    const PackedPage &packed = photoPages_.at(index);
    qsizetype at = packed.at;
    PhotoPage page;
    for (QString *field : {&page.pageName, &page.photoCopy, &page.source, &page.text.caption, &page.text.title})
        *field = unpackText(packedPages_, at);
    if (packed.hasTwin)
        page.twinName = showPageNameOf(page.pageName);
    return page;
}

void ExistingAlbum::indexPhotoPages()
{
    bySource_.clear();
    byPageName_.clear();
    bySource_.reserve(size_t(photoPages_.size()));
    byPageName_.reserve(size_t(photoPages_.size()));
    for (qsizetype i = 0; i < photoPages_.size(); ++i) {
        const PhotoPage page = photoPage(i);
        if (!page.source.isEmpty())
            bySource_.emplace_back(textKeyOf(page.source), int(i));
        byPageName_.emplace_back(textKeyOf(page.pageName.toCaseFolded()), int(i));
    }
    std::sort(bySource_.begin(), bySource_.end());
    std::sort(byPageName_.begin(), byPageName_.end());
}

std::optional<TypedText> ExistingAlbum::textFor(const QString &source, const QString &pageName) const
{
    // By name a page that shows this photo, or that never recorded its photo: the names of
    // same-named photos shift when one is added elsewhere. Where the album's disk ignores
    // letter case, a page of the name that shows the photo under another case (its folder
    // renamed from trip to Trip) is the page this build writes over: its text is the photo's.
    // Of the pages whose keys match, the last one of the name and the first one of the source,
    // as a table of each by its own name or source would hold them.
    const QString folded = pageName.toCaseFolded();
    const auto named = withKey(byPageName_, textKeyOf(folded));
    for (auto candidate = named.second; candidate != named.first;) {
        const PhotoPage page = photoPage((--candidate)->second);
        if (page.pageName.toCaseFolded() != folded)
            continue;
        if (page.source == source || page.source.isEmpty()
            || (ignoresCase_ && page.source.compare(source, Qt::CaseInsensitive) == 0))
            return page.text;
        break;
    }
    const auto recorded = withKey(bySource_, textKeyOf(source));
    for (auto candidate = recorded.first; candidate != recorded.second; ++candidate) {
        PhotoPage page = photoPage(candidate->second);
        if (page.source == source)
            return std::move(page.text);
    }
    const auto copy = userCopies_.constFind(source);
    if (copy != userCopies_.constEnd())
        return *copy;
    return std::nullopt;
}

QStringList ExistingAlbum::staleFiles(const FileSystemTraits &fileSystem, const QString &photosFolder,
                                      const WrittenNames &pagesWritten, const WrittenNames &sectionPagesWritten,
                                      const WrittenNames &photoCopiesWritten) const
{
    QStringList stale;
    for (qsizetype i = 0; i < photoPages_.size(); ++i) {
        const PhotoPage photo = photoPage(i);
        if (pagesWritten.contains(photo.pageName, fileSystem))
            continue;
        // A photo still in the tree keeps the pages that show it, whatever became of their names.
        if (!photo.source.isEmpty() && QFileInfo::exists(pathInFolder(photosFolder, photo.source)))
            continue;
        stale << AlbumLayout::pathOf(AlbumFolder::Pages, photo.pageName);
        if (!photo.twinName.isEmpty() && !pagesWritten.contains(photo.twinName, fileSystem))
            stale << AlbumLayout::pathOf(AlbumFolder::Pages, photo.twinName);
        if (!photoCopiesWritten.contains(photo.photoCopy, fileSystem))
            stale << AlbumLayout::pathOf(AlbumFolder::Photos, photo.photoCopy);
    }
    for (const QString &name : sectionPages_) {
        if (!sectionPagesWritten.contains(name, fileSystem))
            stale << AlbumLayout::pathOf(AlbumFolder::Sections, name);
    }
    stale.removeDuplicates();
    return stale;
}

} // namespace lumifolio
