#include "album/build/request_checks.h"

#include "album/files/album_handles.h"
#include "album/format/page_facts.h"
#include "album/format/page_format.h"
#include "album/media/file_kinds.h"
#include "model/album_plan.h"
#include "model/path_names.h"
#include "model/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace lumifolio {

namespace {

QString selectAnotherAlbumFolder()
{
    return QCoreApplication::translate("Album", "\nPlease select another Album Folder.");
}

QString canonical(const QString &folder)
{
    return QFileInfo(folder.isEmpty() ? QStringLiteral("/") : folder).canonicalFilePath();
}

// Besides the same text, the same folder spelt another way (a trailing "/", a link).
bool sameFolder(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString ca = canonical(a);
    return !ca.isEmpty() && ca == canonical(b);
}

bool isAtOrBelow(const QString &path, const QString &folder)
{
    const QString inside = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path == folder || path.startsWith(inside);
}

// One of the album's own folders, named ignoring letter case, or an empty text.
QString albumFolderNamed(const QString &name)
{
    for (const AlbumFolder folder : AlbumLayout::folders()) {
        const QString own = AlbumLayout::nameOf(folder);
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return own;
    }
    return QString();
}

std::optional<Refusal> missingField(const AlbumPlan &plan)
{
    if (plan.albumTitle.isEmpty())
        return Refusal{QCoreApplication::translate("Album", "Please enter an Album Title"), FormField::AlbumTitle};
    if (plan.photosFolder.isEmpty())
        return Refusal{QCoreApplication::translate("Album", "Please select the Photos folder"),
                       FormField::PhotosFolder};
    if (plan.homePagePath.isEmpty())
        return Refusal{QCoreApplication::translate("Album", "Please select the Save Album As field"),
                       FormField::HomePagePath};
    return std::nullopt;
}

// The build copies photos into the album's Photos folder and writes pages beside them: a
// photo tree there would have the user's own photos replaced. Letter case is ignored, as on
// the disks albums are often made on.
std::optional<Refusal> photosInsideAlbumFolders(const AlbumPlan &s)
{
    const QString photos = canonical(s.photosFolder), album = canonical(s.albumFolder);
    if (photos.isEmpty() || album.isEmpty() || !isAtOrBelow(photos, album) || photos == album)
        return std::nullopt;
    const QString below = photos.mid(album.size()).section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    const QString own = albumFolderNamed(below);
    if (own.isEmpty())
        return std::nullopt;
    return Refusal{
        QCoreApplication::translate("Album",
                                    "The Photos Folder lies inside the album's own folder %1, where the album "
                                    "keeps its copies of the photos and its pages.")
                .arg(pathInFolder(s.albumFolder, below))
            + selectAnotherAlbumFolder(),
        FormField::AlbumTitle};
}

// A home page named like a file or folder the album keeps beside it, or put inside one of
// another album's own folders, would be written over by the album or write over its pages.
std::optional<Refusal> homePageClashes(const AlbumPlan &s)
{
    if (s.homePageName.compare(QLatin1String("autorun.inf"), Qt::CaseInsensitive) == 0
        || !albumFolderNamed(s.homePageName).isEmpty())
        return Refusal{QCoreApplication::translate("Album",
                                                   "The album keeps a file or folder named %1 beside its home page.\n"
                                                   "Please choose another name in Save Album As.")
                           .arg(s.homePageName),
                       FormField::HomePagePath};
    const QString parent = folderBeforeLastSeparator(s.albumFolder);
    const QString own = albumFolderNamed(nameAfterLastSeparator(s.albumFolder));
    if (!own.isEmpty() && QFileInfo::exists(pathInFolder(parent, QStringLiteral("autorun.inf"))))
        return Refusal{QCoreApplication::translate("Album", "The folder %1 is the %2 folder of the album in %3.")
                               .arg(s.albumFolder, own, parent.isEmpty() ? QStringLiteral("/") : parent)
                           + selectAnotherAlbumFolder(),
                       FormField::HomePagePath};
    return std::nullopt;
}

bool isHomePage(const QString &path)
{
    const RegularFileRead head = readRegularFile(path, 64 * 1024);
    return head.read() && factsOfPage(QString::fromUtf8(head.bytes)).pageType == HomePageType;
}

// The home page replaces only an album's home page of that name: any other file there is the
// user's, a photo of theirs perhaps, whatever else they answer.
std::optional<Refusal> homePageReplacesAnotherFile(const AlbumPlan &s)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(s.homePagePath).constData(), &info) != 0
        || (S_ISREG(info.st_mode) && isHomePage(s.homePagePath)))
        return std::nullopt;
    return Refusal{
        QCoreApplication::translate("Album",
                                    "%1 is not the home page of an album: building the album would replace it.\n"
                                    "Please choose another name in Save Album As.")
            .arg(s.homePagePath),
        FormField::HomePagePath};
}

// A FIFO or device is not of any kind; a file that cannot be read is left to the preflight,
// which gives the system's reason.
bool notOfItsKind(const QString &path, bool (*ofKind)(const QByteArray &head))
{
    if (path.isEmpty())
        return false;
    const RegularFileRead file = readRegularFile(path, KindHeadBytes);
    return !file.regular || (file.read() && !ofKind(file.bytes));
}

// The cover and the sound are copied into the album for every viewer to load: a file that is
// not one (a mistyped path, a document) is refused by what it holds, whatever its name.
std::optional<Refusal> chosenFileRefusal(const AlbumPlan &s)
{
    if (notOfItsKind(s.coverPhotoPath, startsLikePicture))
        return Refusal{
            QCoreApplication::translate("Album", "The cover photo %1 is not a picture.").arg(s.coverPhotoPath),
            FormField::AlbumTitle};
    if (notOfItsKind(s.soundPath, startsLikeSound))
        return Refusal{QCoreApplication::translate("Album", "The sound file %1 is not a sound.").arg(s.soundPath),
                       FormField::AlbumTitle};
    return std::nullopt;
}

} // namespace

QString albumFolderInsideTree(const AlbumPlan &plan)
{
    const QString photos = canonical(plan.photosFolder), album = canonical(plan.albumFolder);
    if (photos.isEmpty() || album.isEmpty() || !isAtOrBelow(album, photos))
        return QString();
    const QString prefix = photos.endsWith(QLatin1Char('/')) ? photos : photos + QLatin1Char('/');
    return pathInFolder(plan.photosFolder, album.mid(prefix.size()));
}

std::optional<Refusal> refusalOf(const AlbumPlan &plan)
{
    if (auto refusal = missingField(plan))
        return refusal;
    if (sameFolder(plan.photosFolder, plan.albumFolder))
        return Refusal{QCoreApplication::translate("Album", "The Photos Folder is the same as the Album Folder.")
                           + selectAnotherAlbumFolder(),
                       FormField::AlbumTitle};
    if (!QFileInfo(plan.albumFolder.isEmpty() ? QStringLiteral("/") : plan.albumFolder).isDir())
        return Refusal{QCoreApplication::translate("Album", "The Album Folder %1 does not exist.").arg(plan.albumFolder)
                           + selectAnotherAlbumFolder(),
                       FormField::HomePagePath};
    if (auto refusal = photosInsideAlbumFolders(plan))
        return refusal;
    if (auto refusal = homePageClashes(plan))
        return refusal;
    if (auto refusal = chosenFileRefusal(plan))
        return refusal;
    return homePageReplacesAnotherFile(plan);
}

} // namespace lumifolio
