#include "album/build/album_build.h"

#include "album/build/build_preflight.h"
#include "album/build/request_checks.h"
#include "album/build/time_left.h"
#include "album/files/album_handles.h"
#include "album/files/album_lock.h"
#include "album/files/file_system_traits.h"
#include "album/files/write_mode.h"
#include "album/files/write_target.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/host/build_report.h"
#include "album/pages/home_page.h"
#include "album/pages/page_text.h"
#include "album/pages/section_pages.h"
#include "album/pages/style_sheet.h"
#include "album/pages/video_script.h"
#include "album/pages/viewer_script.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/existing_album.h"
#include "album/rebuild/file_copy.h"
#include "album/scan/tree_scan.h"
#include "album/stages/conversion_stages.h"
#include "album/stages/photo_stage.h"
#include "album/stages/scaled_copy_stages.h"
#include "album/stages/section_page_stages.h"
#include "album/stages/stage_inputs.h"
#include "model/album_plan.h"
#include "model/picture_endings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

// Hidden and system entries do not count.
bool folderHasEntries(const QString &folder)
{
    return !QDir(folder + QLatin1Char('/'))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted)
                .isEmpty();
}

bool refusedRequest(const AlbumPlan &plan, BuildHost &host)
{
    const std::optional<Refusal> refusal = refusalOf(plan);
    if (!refusal)
        return false;
    host.warn(refusal->message);
    host.moveFocus(refusal->focus);
    return true;
}

// What a stopped build left under temporary names is removed from the album's folders (they
// were made when the handles were opened), and a folder of copies found empty is noted, so that
// its copies are known to be new.
void prepareAlbumFolders(BuildContext &build, const AlbumPlan &plan)
{
    static const AlbumFolder TakeCopies[] = {AlbumFolder::Bitmaps, AlbumFolder::Photos, AlbumFolder::Sounds,
                                             AlbumFolder::Originals};
    const AlbumLayout layout = plan.layout();
    for (const AlbumFolder own : AlbumLayout::folders()) {
        const QString folder = layout.folder(own);
        if (removeUnfinishedCopies(build.handles, folder)
            && std::count(std::begin(TakeCopies), std::end(TakeCopies), own))
            build.known.noteEmptyFolder(folder);
    }
    // Beside the home page only the build's own spare: the folder is the user's.
    ::unlinkat(build.handles.folderHandle(QString()), SpareName, 0);
}

void writeAutorun(BuildContext &build, const AlbumPlan &plan)
{
    PageText autorun;
    autorun.line("[autorun]");
    autorun.line(QStringLiteral("OPEN=explorer.exe ") + plan.homePageName);
    writeNewFile(build, plan.layout().inAlbum(QStringLiteral("autorun.inf")), autorun);
}

// The cover photo is web-sized with the others when they are.
bool copiedAsItIs(const AlbumPlan &plan, const ChosenCopy &copy)
{
    if (plan.coverIsConverted() && copy.target == plan.layout().file(AlbumFolder::Photos, plan.coverPhotoName))
        return false;
    return !plan.webSized() || plan.coverPhotoPath.isEmpty()
        || copy.target != plan.layout().file(AlbumFolder::Photos, plan.coverPhotoName);
}

// Everything from the first copy on; any failure leaves by BuildFailure.
void buildAlbum(const StageInputs &stage, const ExistingAlbum &existing, const QString &programFolder,
                BuildReport &report)
{
    BuildContext &build = stage.build;
    const AlbumPlan &plan = stage.plan;
    prepareAlbumFolders(build, plan);
    for (const ChosenCopy &copy : chosenCopies(plan, programFolder)) {
        if (copiedAsItIs(plan, copy))
            copyReplacing(build, copy.source, copy.target);
    }
    writeStyleSheet(build, plan);
    writeViewerScript(build, plan);
    if (albumHasVideoPages(plan, stage.tree))
        writeVideoScript(build, plan);
    writeHomePage(build, plan, stage.tree);
    SectionPages sectionPages(build, plan, stage.tree);
    const QVector<QSize> shownSizes = writeSectionPages(stage, sectionPages, report);
    // The thumbnails of pictures and videos are made of the JPEGs made of them.
    if (convertsPictures(plan, stage.tree))
        convertPictures(stage, report);
    if (plan.thumbnails)
        makeThumbnails(stage, sectionPages, report);
    if (plan.webSized())
        makeWebCopies(stage, report);
    if (!stage.tree.videos.isEmpty())
        publishVideos(stage, report);
    copyPhotosAndWritePages(stage, shownSizes, &existing);
    // The pages link by what the scan met: a tree that changed meanwhile leaves the section
    // pages unfinished and the index unsaved.
    checkTreeUnchanged(plan, albumFolderInsideTree(plan), stage.tree);
    closeSectionPages(stage, sectionPages);
    writeAutorun(build, plan);
}

// How a build that did not complete ended, and what the user is told.
struct Stop {
    BuildOutcome outcome;
    QString message;
};

Stop notFinished()
{
    return {BuildOutcome::Cancelled, QCoreApplication::translate("Album", "The album was not finished.")};
}

// What may go with a photo copy of the name, whether or not this build makes it: its
// thumbnails and original have its name, the untouched file of a picture made into a JPEG its
// own extension, a video or a Live Photo's clip its name as a video.
QStringList namesakesOf(const QString &photoFile)
{
    QStringList namesakes;
    for (const AlbumFolder folder : {AlbumFolder::Thumbnails, AlbumFolder::LargeThumbnails, AlbumFolder::Originals})
        namesakes << AlbumLayout::pathOf(folder, photoFile);
    const QString base = photoFile.left(photoFile.lastIndexOf(QLatin1Char('.')));
    for (const char *ending : {".mp4", ".webm"})
        namesakes << AlbumLayout::pathOf(AlbumFolder::Videos, base + QLatin1String(ending));
    for (const QLatin1String ending : pictureEndings())
        namesakes << AlbumLayout::pathOf(AlbumFolder::Originals, base + ending);
    return namesakes;
}

// The files of photos no longer in the tree, known by the old album's page markers; removed
// only when the user asks for it.
void handleStaleFiles(const BuildContext &build, const AlbumPlan &plan, const ExistingAlbum &existing,
                      const TreePlan &tree, BuildHost &host, BuildReport &report)
{
    const PhotoFilesWritten written = photoFilesWritten(build, plan, tree);
    QStringList stale = existing.staleFiles(build.fileSystem, plan.photosFolder, written.pages,
                                            sectionPageFiles(build, tree), written.photoCopies);
    const QString photos = AlbumLayout::pathOf(AlbumFolder::Photos, QString());
    for (qsizetype i = 0, n = stale.size(); i < n; ++i) {
        if (!stale[i].startsWith(photos))
            continue;
        for (const QString &namesake : namesakesOf(stale[i].mid(photos.size()))) {
            const FileInFolder located = build.handles.locate(plan.layout().inAlbum(namesake));
            struct stat info {};
            if (::fstatat(located.folder, located.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                stale << namesake;
        }
    }
    if (stale.isEmpty())
        return;
    if (!plan.removeStale && !host.removeStale(int(stale.size()))) {
        report.staleKept = int(stale.size());
        return;
    }
    for (const QString &file : stale) {
        const FileInFolder located = build.handles.locate(plan.layout().inAlbum(file));
        if (::unlinkat(located.folder, located.name.constData(), 0) == 0)
            ++report.staleRemoved;
        else
            ++report.staleKept;
    }
}

// Runs the checks before the first write and then the build; how it stopped, if it did.
std::optional<Stop> runBuild(const AlbumPlan &plan, const BuildRequest &request, BuildHost &host, BuildReport &report)
{
    const QString &programFolder = request.programFolder;
    BuildContext build(plan.albumFolder, plan.fullBuild ? WriteMode::Everything : WriteMode::ChangedOnly);
    TreePlan tree;
    try {
        tree = scanTree(plan, albumFolderInsideTree(plan), host);
        checkBeforeWriting(plan, programFolder, tree);
        host.stepsPlanned({plan.thumbnails, plan.webSized(), convertsPictures(plan, tree), !tree.videos.isEmpty()});
        report.leftOut = tree.leftOut;
        report.skipped = tree.skipped;
        report.unshown = tree.unshown;
    } catch (const BuildFailure &failure) {
        return Stop{BuildOutcome::Failed,
                    failure.message
                        + QCoreApplication::translate("Album", "\nNothing in the album folder has been changed.")};
    } catch (const BuildCancelled &) {
        return notFinished();
    }
    ExistingAlbum existing;
    try {
        build.handles.open(plan.albumFolder, plan.thumbnails, plan.originals, !tree.videos.isEmpty());
        build.fileSystem = request.albumDisk
            ? *request.albumDisk
            : learnFileSystem(build.handles.folderHandle(AlbumLayout::nameOf(AlbumFolder::Pages)));
        build.known.loadIndex(); // before the first copy, which asks what its photo was then
        existing = ExistingAlbum::read(build, plan.albumFolder);
        buildAlbum({build, plan, tree, host}, existing, programFolder, report);
    } catch (const BuildFailure &failure) {
        return Stop{BuildOutcome::Failed, failure.message};
    } catch (const BuildCancelled &) {
        return notFinished();
    }
    build.known.save();
    host.setProgressVisible(false); // the work is done: a question or a message may follow
    handleStaleFiles(build, plan, existing, tree, host, report);
    return std::nullopt;
}

} // namespace

BuildResult createAlbum(const BuildRequest &request, BuildHost &host)
{
    const AlbumPlan plan = planAlbum(request.album);
    if (refusedRequest(plan, host))
        return {BuildOutcome::Refused, std::nullopt};
    const QString &albumFolder = plan.albumFolder;
    const AlbumLock lock(albumFolder);
    if (!lock.held()) {
        host.warn(QCoreApplication::translate("Album",
                                              "Another album is being built in %1 at this moment.\n"
                                              "Please wait until it is finished.")
                      .arg(albumFolder));
        host.moveFocus(FormField::HomePagePath);
        return {BuildOutcome::Refused, std::nullopt};
    }
    if (folderHasEntries(albumFolder)
        && !host.ask(QCoreApplication::translate("Album",
                                                 "The Album Folder is not empty. Other Lumifolio Albums \n"
                                                 "in this folder will be overwritten. Do you want to continue?\n"
                                                 "Captions and titles typed in the editor are kept."))) {
        host.moveFocus(FormField::AlbumTitle);
        return {BuildOutcome::Declined, std::nullopt};
    }
    host.setProgressVisible(true);
    BuildReport report;
    if (const std::optional<Stop> stop = runBuild(plan, request, host, report)) {
        host.setProgressVisible(false);
        host.fail(stop->message);
        return {stop->outcome, plan};
    }
    host.albumCreated();
    if (!report.undecodable.isEmpty() || !report.damaged.isEmpty() || !report.unsized.isEmpty()
        || !report.unshown.isEmpty())
        host.warn(undecodablePhotosText(report.undecodable, report.damaged, report.unsized, report.unshown));
    host.inform(completionMessage(plan.albumFolder, report));
    host.filesSkipped(report.skipped);
    return {BuildOutcome::Completed, plan};
}

} // namespace lumifolio
