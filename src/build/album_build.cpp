/*
 * Takes a request for an album from its first checks to the finished folder. CreateAlbum turns
 * back a bad request, takes the lock, asks before writing into a folder with entries, moves the
 * form's values into the settings and calls runBuild. That surveys the photos, runs the checks and
 * hands over to buildAlbum, whose passes share one WalkState. Failure and cancelling travel as
 * exceptions up to runBuild, which turns them into a Stop for CreateAlbum to report.
 */
#include "build/album_build.h"

#include "build/album_form.h"
#include "build/album_lock.h"
#include "build/build_failure.h"
#include "build/build_host.h"
#include "build/build_preflight.h"
#include "build/file_copy.h"
#include "build/home_page.h"
#include "build/page_text.h"
#include "build/photo_names.h"
#include "build/photo_walk.h"
#include "build/request_checks.h"
#include "build/section_pages.h"
#include "build/style_sheet.h"
#include "build/walk_state.h"
#include "model/album_settings.h"

#include <QDir>

namespace {

constexpr int LeftOutShown = 20;

// Hidden and system entries do not count.
bool folderHasEntries(const QString &folder)
{
    // Only emptiness matters, so nothing is sorted; a folder that does not exist lists as empty
    // and raises no question.
    return !QDir(folder + QLatin1Char('/'))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted)
                .isEmpty();
}

bool refusedRequest(const AlbumSettings &settings, const AlbumForm &form, BuildHost &host)
{
    const std::optional<Refusal> refusal = RefusalOf(settings, form);
    if (!refusal)
        return false;
    host.warn(refusal->message);
    host.moveFocus(refusal->focus);
    return true;
}

void createAlbumFolders(const QString &albumFolder)
{
    // mkdir makes one level only, so the album folder itself must exist by now.
    for (const char *name : AlbumFolders)
        QDir().mkdir(albumFolder + QLatin1Char('/') + QLatin1String(name)); // one that exists is fine
}

void writeAutorun(const AlbumSettings &settings)
{
    // Windows runs the OPEN line of an autorun.inf in the root of a disc; explorer.exe then shows
    // the page named.
    PageText autorun;
    autorun.line(QStringLiteral("[autorun]"));
    autorun.line(QStringLiteral("OPEN=explorer.exe ") + settings.HomePageName);
    WriteNewFile(settings.AlbumFolder + QStringLiteral("/autorun.inf"), autorun);
}

// Everything from the first copy on; any failure leaves by BuildFailure.
void buildAlbum(const AlbumSettings &settings, PhotoWalk &walker, WalkState &walk, const QString &programFolder)
{
    createAlbumFolders(settings.AlbumFolder);
    for (const ChosenCopy &copy : ChosenCopies(settings, programFolder))
        CopyReplacing(copy.source, copy.target);
    WriteStyleSheet(settings);
    // The steps between the passes read or change the same walk, so moving one gives the next pass
    // another state to start from.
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

// How a build that did not complete ended, and what the user is told.
struct Stop {
    BuildOutcome outcome;
    QString message;
};

const Stop NotFinished{BuildOutcome::Cancelled, QStringLiteral("The album was not finished.")};

// Runs the checks before the first write and then the build; how it stopped, if it did.
std::optional<Stop> runBuild(const AlbumSettings &settings, BuildHost &host, const QString &programFolder,
                                QStringList &leftOut)
{
    // Made anew for each build, and declared before the walker that is given them, so they outlive
    // it.
    WalkState walk;
    PhotoNames names;
    PhotoWalk walker(settings, walk, names, host);
    walker.SkipFolder(AlbumFolderInsideTree(settings));
    try {
        const TreeSurvey survey = walker.Survey();
        CheckBeforeWriting(settings, programFolder, survey);
        leftOut = survey.leftOut;
    } catch (const BuildFailure &failure) {
        // Thrown before buildAlbum has run, hence the added sentence; the second block leaves it
        // out, since files may have been written by then.
        return Stop{BuildOutcome::Failed, failure.message + QStringLiteral("\nNothing in the album folder has been changed.")};
    } catch (const BuildCancelled &) {
        return NotFinished;
    }
    try {
        buildAlbum(settings, walker, walk, programFolder);
    } catch (const BuildFailure &failure) {
        return Stop{BuildOutcome::Failed, failure.message};
    } catch (const BuildCancelled &) {
        return NotFinished;
    }
    return std::nullopt;
}

QString completionMessage(const AlbumSettings &settings, const QStringList &leftOut)
{
    QString message = QStringLiteral("The album has been created in ") + settings.AlbumFolder;
    if (leftOut.isEmpty())
        return message;
    message += QStringLiteral("\n\n%1 photos or folders were left out: their names are not valid UTF-8 text. "
                              "Rename them to take them in:")
                   .arg(leftOut.size());
    // With 25 left out, 20 are named and the last line says "and 5 more"; with exactly 20 that
    // line is not added.
    for (const QString &path : leftOut.mid(0, LeftOutShown))
        message += QStringLiteral("\n") + path;
    if (leftOut.size() > LeftOutShown)
        message += QStringLiteral("\nand %1 more").arg(leftOut.size() - LeftOutShown);
    return message;
}

} // namespace

BuildOutcome CreateAlbum(AlbumSettings &settings, const AlbumForm &form, BuildHost &host,
                         const QString &programFolder)
{
    if (refusedRequest(settings, form, host))
        return BuildOutcome::Refused;
    // Lasts until the return, so the lock covers the question and the whole build.
    const AlbumLock lock(settings.AlbumFolder);
    if (!lock.held()) {
        host.warn(QStringLiteral("Another album is being built in %1 at this moment.\n"
                                 "Please wait until it is finished.")
                      .arg(settings.AlbumFolder));
        host.moveFocus(FormField::DestPath);
        return BuildOutcome::Refused;
    }
    if (folderHasEntries(settings.AlbumFolder)
        && !host.ask(QStringLiteral("The Album Folder is not empty. Other Lumifolio Albums \n"
                                    "in this folder will be overwritten. Do you want to continue?"))) {
        host.moveFocus(FormField::AlbumName);
        return BuildOutcome::Declined;
    }
    // The returns above come before progress is shown and have none to hide; both returns below
    // hide it.
    host.setProgressVisible(true);
    // The form's values reach the settings only here, so a refused or declined request leaves them
    // unchanged.
    settings.AlbumTitle = form.AlbumName;
    settings.LoopSound = form.LoopSound;
    settings.CoverPageOnly = form.CoverPageOnly;
    TakeDesignValues(settings, form.Design);
    QStringList leftOut;
    if (const std::optional<Stop> stop = runBuild(settings, host, programFolder, leftOut)) {
        host.setProgressVisible(false);
        host.fail(stop->message);
        return stop->outcome;
    }
    host.albumCreated();
    host.inform(completionMessage(settings, leftOut));
    host.setProgressVisible(false);
    return BuildOutcome::Completed;
}
