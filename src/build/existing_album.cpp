#include "build/existing_album.h"

#include "build/build_failure.h"
#include "build/folder_listing.h"
#include "build/known_contents.h"
#include "build/photo_names.h"

#include <QFile>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype ReadAtOnce = 256 * 1024; // photo pages are a few KB; a larger file is none of ours

const QString PhotosLink = QStringLiteral(R"(..\Photos\)");

// The text between the first start marker and the end marker after it; null when absent.
QString between(const QString &text, QLatin1String start, QLatin1String end)
{
    const qsizetype from = text.indexOf(start);
    if (from < 0)
        return QString();
    const qsizetype begin = from + start.size();
    const qsizetype to = text.indexOf(end, begin);
    return to < 0 ? QString() : text.mid(begin, to - begin);
}

// The page's text; what was read whole is remembered, so that the build need not read it
// again. One read takes any page of ours: a plain file gives less than asked only at its end.
QString readPage(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return QString();
    QByteArray bytes(ReadAtOnce, Qt::Uninitialized);
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    if (n < 0)
        return QString();
    bytes.truncate(n);
    if (n < ReadAtOnce)
        RememberContent(path, bytes);
    return QString::fromUtf8(bytes);
}

QString pageTypeOf(const QString &page)
{
    return between(page, QLatin1String(R"(<meta name="pagetype" content=")"), QLatin1String("\""));
}

// The photo copy a page shows, from its link: "..\Photos\NAME" with NAME escaped.
QString photoCopyOf(const QString &page)
{
    const QString link = TextOfMarkup(between(page, QLatin1String(R"(<img id="photo" src=")"), QLatin1String("\"")));
    if (!link.startsWith(PhotosLink))
        return QString();
    const QString name = QUrl::fromPercentEncoding(link.mid(PhotosLink.size()).toUtf8());
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        return QString();
    return name;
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

QString TextOfMarkup(const QString &markup)
{
    if (!markup.contains(QLatin1Char('&')))
        return markup;
    QString text = markup;
    text.replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

ExistingAlbum ExistingAlbum::Read(const QString &albumFolder)
{
    ExistingAlbum album;
    const QString pages = albumFolder + QStringLiteral("/Pages/");
    QSet<QString> twins;
    for (const QString &name : pageFilesOf(pages)) {
        const QString page = readPage(pages + name);
        const QString type = pageTypeOf(page);
        if (type == QLatin1String("slideshowpage"))
            twins.insert(name);
        else if (type == QLatin1String("photopage"))
            album.addPhotoPage(name, page);
    }
    for (PhotoPage &photo : album.photoPages_) {
        const QString twin = ShowPageNameOf(photo.pageName); // x.htm and x.jpg lose the same four characters
        if (twins.contains(twin))
            photo.twinName = twin;
    }
    const QString sections = albumFolder + QStringLiteral("/Sections/");
    for (const QString &name : pageFilesOf(sections)) {
        const QString type = pageTypeOf(readPage(sections + name));
        if (type == QLatin1String("categorypage") || type == QLatin1String("thumbnailpage"))
            album.sectionPages_ << name;
    }
    return album;
}

void ExistingAlbum::addPhotoPage(const QString &name, const QString &page)
{
    PhotoPage photo{name, QString(), photoCopyOf(page), false,
                    {between(page, QLatin1String(R"(<span id="caption">)"), QLatin1String("</span>")),
                     between(page, QLatin1String(R"(id="photoname">)"), QLatin1String("</p>"))}};
    const QString source =
        TextOfMarkup(between(page, QLatin1String(R"(<meta name="source" content=")"), QLatin1String("\"")));
    const int index = int(photoPages_.size());
    if (!source.isEmpty()) {
        photo.sourceRecorded = true;
        bySource_.insert(source, index);
    }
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
