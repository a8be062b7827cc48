#include "album/existing_album.h"

#include "album/build_failure.h"
#include "album/folder_listing.h"
#include "album/known_contents.h"
#include "album/photo_names.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr qsizetype ReadAtOnce = 256 * 1024; // photo pages are a few KB; a larger file is none of ours

// What the page says of itself; what was read whole is remembered, so that the build need
// not read it again. One read takes any page of ours: a plain file gives less than asked
// only at its end.
PageFacts readPage(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return PageFacts();
    struct stat info {};
    QByteArray bytes(ReadAtOnce, Qt::Uninitialized);
    const ssize_t n = ::fstat(fd, &info) == 0 ? ::read(fd, bytes.data(), size_t(bytes.size())) : -1;
    ::close(fd);
    if (n < 0)
        return PageFacts();
    bytes.truncate(n);
    PageFacts facts = FactsOfPage(QString::fromUtf8(bytes));
    if (n < ReadAtOnce && S_ISREG(info.st_mode))
        RememberPage(path, StateOf(info), bytes, facts);
    return facts;
}

// From the last build's index when the page is as that build left it, else from the page.
// The state is asked for by name within the open folder: tens of thousands of pages would
// each cost a look-up of the whole path.
PageFacts factsOf(int folderFd, const QString &folder, const QString &name)
{
    struct stat info {};
    const QString path = folder + name;
    if (folderFd >= 0 && ::fstatat(folderFd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(info.st_mode)) {
        if (std::optional<PageFacts> recalled = RecalledFacts(path, StateOf(info)))
            return *std::move(recalled);
    }
    return readPage(path);
}

// The page files of a folder of the album; none when there is no such folder yet.
QStringList pageFilesOf(const QString &folder)
{
    QStringList pages;
    try {
        for (const QString &name : ListFolder(folder).files) {
            if (name.endsWith(QLatin1String(".htm")))
                pages << name;
        }
    } catch (const BuildFailure &) {
        // A first build: nothing to keep.
    }
    return pages;
}

} // namespace

ExistingAlbum ExistingAlbum::Read(const QString &albumFolder)
{
    ExistingAlbum album;
    const QString pages = albumFolder + QStringLiteral("/Pages/");
    QSet<QString> twins;
    const int pagesFd = ::open(QFile::encodeName(pages).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QString &name : pageFilesOf(pages)) {
        PageFacts facts = factsOf(pagesFd, pages, name);
        if (facts.pageType == QLatin1String("slideshowpage"))
            twins.insert(name);
        else if (facts.pageType == QLatin1String("photopage"))
            album.addPhotoPage(name, std::move(facts));
    }
    if (pagesFd >= 0)
        ::close(pagesFd);
    AllPagesSeen();
    for (PhotoPage &photo : album.photoPages_) {
        const QString twin = ShowPageNameOf(photo.pageName); // x.htm and x.jpg lose the same four characters
        if (twins.contains(twin))
            photo.twinName = twin;
    }
    const QString sections = albumFolder + QStringLiteral("/Sections/");
    for (const QString &name : pageFilesOf(sections)) {
        const QString type = readPage(sections + name).pageType;
        if (type == QLatin1String("categorypage") || type == QLatin1String("thumbnailpage"))
            album.sectionPages_ << name;
    }
    return album;
}

void ExistingAlbum::addPhotoPage(const QString &name, PageFacts facts)
{
    PhotoPage photo{name, QString(), std::move(facts.photoCopy), !facts.source.isEmpty(), std::move(facts.text)};
    const int index = int(photoPages_.size());
    if (photo.sourceRecorded)
        bySource_.insert(facts.source, index);
    byPageName_.insert(name, index);
    photoPages_.append(photo);
}

std::optional<TypedText> ExistingAlbum::TextFor(const QString &source, const QString &pageName) const
{
    auto found = bySource_.constFind(source);
    if (found != bySource_.constEnd())
        return photoPages_.at(*found).text;
    // By name only a page that never recorded its photo: the names of same-named photos
    // shift when one is added elsewhere.
    found = byPageName_.constFind(pageName);
    if (found == byPageName_.constEnd() || photoPages_.at(*found).sourceRecorded)
        return std::nullopt;
    return photoPages_.at(*found).text;
}

QStringList ExistingAlbum::StaleFiles(const QSet<QString> &pagesWritten, const QSet<QString> &sectionPagesWritten,
                                      const QSet<QString> &photoCopiesWritten) const
{
    QStringList stale;
    for (const PhotoPage &photo : photoPages_) {
        if (pagesWritten.contains(photo.pageName))
            continue;
        stale << QStringLiteral("Pages/") + photo.pageName;
        if (!photo.twinName.isEmpty() && !pagesWritten.contains(photo.twinName))
            stale << QStringLiteral("Pages/") + photo.twinName;
        if (!photo.photoCopy.isEmpty() && !photoCopiesWritten.contains(photo.photoCopy))
            stale << QStringLiteral("Photos/") + photo.photoCopy;
    }
    for (const QString &name : sectionPages_) {
        if (!sectionPagesWritten.contains(name))
            stale << QStringLiteral("Sections/") + name;
    }
    stale.removeDuplicates();
    return stale;
}

} // namespace lumifolio
