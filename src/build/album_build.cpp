#include "build/album_build.h"

#include "build/album_form.h"
#include "build/build_failure.h"
#include "build/build_host.h"
#include "build/file_copy.h"
#include "build/home_page.h"
#include "build/page_text.h"
#include "build/photo_names.h"
#include "build/photo_walk.h"
#include "build/section_pages.h"
#include "build/style_sheet.h"
#include "build/walk_state.h"
#include "model/album_settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The navigation bitmaps, in the order they are copied.
const char *const NavigationBitmaps[] = {"next.gif", "previous.gif", "contents.gif", "home.gif",
                                         "views.gif", "show.gif", "stop.gif"};

const char *const AlbumFolders[6] = {"Bitmaps", "Photos", "Pages", "Sections", "Sounds", "Styles"};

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

// Where the album folder lies inside the photo tree, the path by which the walk would meet
// it; empty otherwise.
QString albumFolderInsideTree(const AlbumSettings &settings)
{
    const QString photos = canonical(settings.PhotosFolder), album = canonical(settings.AlbumFolder);
    if (photos.isEmpty() || album.isEmpty())
        return QString();
    const QString prefix = photos.endsWith(QLatin1Char('/')) ? photos : photos + QLatin1Char('/');
    if (!album.startsWith(prefix))
        return QString();
    QString walked = settings.PhotosFolder;
    if (!walked.endsWith(QLatin1Char('/')))
        walked += QLatin1Char('/');
    return walked + album.mid(prefix.size());
}

// Hidden and system entries do not count.
bool folderHasEntries(const QString &folder)
{
    return !QDir(folder + QLatin1Char('/'))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted)
                .isEmpty();
}

bool refusedRequest(const AlbumSettings &settings, const AlbumForm &form, BuildHost &host)
{
    struct Check {
        bool failed;
        const char *message;
        FormField focus;
    };
    const Check checks[] = {
        {form.AlbumName.isEmpty(), "Please enter an Album Title", FormField::AlbumName},
        {form.ImagesFolder.isEmpty(), "Please select the Photos folder", FormField::ImagesFolder},
        {form.DestPath.isEmpty(), "Please select the Save Album As field", FormField::DestPath},
    };
    for (const Check &check : checks) {
        if (check.failed) {
            host.warn(QString::fromLatin1(check.message));
            host.moveFocus(check.focus);
            return true;
        }
    }
    if (sameFolder(settings.PhotosFolder, settings.AlbumFolder)) {
        host.warn(QStringLiteral("The Photos Folder is the same as the Album Folder.\n"
                                 "Please select another Album Folder."));
        host.moveFocus(FormField::AlbumName);
        return true;
    }
    return false;
}

void createAlbumFolders(const QString &albumFolder)
{
    for (const char *name : AlbumFolders)
        QDir().mkdir(albumFolder + QLatin1Char('/') + QLatin1String(name)); // one that exists is fine
}

void copyChosenFiles(const AlbumSettings &s, const QString &programFolder)
{
    for (const char *bitmap : NavigationBitmaps)
        CopyReplacing(programFolder + QLatin1Char('/') + QLatin1String(bitmap),
                      s.AlbumFolder + QStringLiteral("/Bitmaps/") + QLatin1String(bitmap));
    if (!s.BackImagePath.isEmpty())
        CopyReplacing(s.BackImagePath, s.AlbumFolder + QStringLiteral("/Bitmaps/") + s.BackImageName);
    if (!s.CoverPhotoPath.isEmpty())
        CopyReplacing(s.CoverPhotoPath, s.AlbumFolder + QStringLiteral("/Photos/") + s.CoverPhotoName);
    if (!s.SoundPath.isEmpty())
        CopyReplacing(s.SoundPath, s.AlbumFolder + QStringLiteral("/Sounds/") + s.SoundName);
}

void writeAutorun(const AlbumSettings &settings)
{
    PageText autorun;
    autorun.line(QStringLiteral("[autorun]"));
    autorun.line(QStringLiteral("OPEN=explorer.exe ") + settings.HomePageName);
    WriteNewFile(settings.AlbumFolder + QStringLiteral("/autorun.inf"), autorun);
}

// Everything from the first copy on; any failure leaves by BuildFailure.
void buildAlbum(const AlbumSettings &settings, BuildHost &host, const QString &programFolder)
{
    copyChosenFiles(settings, programFolder);
    WriteStyleSheet(settings);

    WalkState walk;
    PhotoNames names;
    PhotoWalk walker(settings, walk, names, host);
    walker.SkipFolder(albumFolderInsideTree(settings));
    walker.RunPass(1);
    WriteHomePage(settings, walk);
    walker.RunPass(2);
    walk.SizePhotoTable();
    walker.RunPass(3);
    walk.ResetCounts();
    walker.RunPass(4);
    CloseSectionPages(settings, walk);
    writeAutorun(settings);
}

} // namespace

BuildOutcome CreateAlbum(AlbumSettings &settings, const AlbumForm &form, BuildHost &host,
                         const QString &programFolder)
{
    if (refusedRequest(settings, form, host))
        return BuildOutcome::Refused;
    if (folderHasEntries(settings.AlbumFolder)
        && !host.ask(QStringLiteral("The Album Folder is not empty. Other Lumifolio Albums \n"
                                    "in this folder will be overwritten. Do you want to continue?"))) {
        host.moveFocus(FormField::AlbumName);
        return BuildOutcome::Declined;
    }
    host.setProgressVisible(true);
    settings.AlbumTitle = form.AlbumName;
    settings.LoopSound = form.LoopSound;
    settings.CoverPageOnly = form.CoverPageOnly;
    TakeDesignValues(settings, form.Design);
    createAlbumFolders(settings.AlbumFolder);
    try {
        buildAlbum(settings, host, programFolder);
    } catch (const BuildFailure &failure) {
        host.setProgressVisible(false);
        host.fail(failure.message);
        return BuildOutcome::Failed;
    }
    host.albumCreated();
    host.inform(QStringLiteral("The album has been created in ") + settings.AlbumFolder);
    host.setProgressVisible(false);
    return BuildOutcome::Completed;
}
