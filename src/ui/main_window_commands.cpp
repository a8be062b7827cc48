// The main window's commands: its menu items and toolbar buttons.

#include "ui/main_window.h"

#include "album/build/album_build.h"
#include "editor/editor_window.h"
#include "model/path_names.h"
#include "preview/design_preview.h"
#include "settings/picker_folders.h"
#include "settings/saved_defaults.h"
#include "ui/about_box.h"
#include "ui/build_runner.h"
#include "ui/help_window.h"
#include "ui/tips_window.h"
#include "ui_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>

#include <utility>

namespace lumifolio {

namespace {

// Long enough to be read, short enough not to stay behind as if it were news.
constexpr int StatusMessageMs = 5000;

} // namespace

void MainWindow::createAlbum()
{
    buildAlbum(false);
}

void MainWindow::createAlbumInFull()
{
    buildAlbum(true);
}

void MainWindow::buildAlbum(bool full)
{
    if (build_)
        return;
    AlbumRequest request = currentRequest();
    // The only difference between the two create commands; currentRequest leaves this field alone.
    request.fullBuild = full;
    setBuildRunning(true);
    build_ = new BuildRunner(*this, {request, programFolder_}, this);
    // Connected before start(), so that even a build that finishes at once has its result taken.
    connect(build_, &BuildRunner::finished, this, &MainWindow::takeBuildResult);
    build_->start();
}

void MainWindow::takeBuildResult(const BuildResult &result)
{
    // Asked while build_ still points to the runner. The focus itself waits until setBuildRunning
    // has enabled the form again, because a disabled box cannot take it.
    const std::optional<FormField> focus = build_->focusAfterBuild();
    build_->deleteLater(); // it is sending this
    build_ = nullptr;
    setBuildRunning(false);
    if (focus)
        focusField(*focus);
    // Open for Edit starts in the folder of the album last built or opened.
    if (result.outcome == BuildOutcome::Completed)
        rememberFolder(preferences_, PickerFolder::Album, result.plan->albumFolder);
    // Sent once build_ is null and the controls are back, so a receiver may start another build.
    // The close comes last and, with build_ null, asks nothing.
    emit buildEnded();
    if (std::exchange(closeAfterBuild_, false))
        close();
}

void MainWindow::saveCurrentSettingsAsDefault()
{
    if (lumifolio::saveCurrentSettingsAsDefault(preferences_, currentDesign()))
        statusBar()->showMessage(tr("The current settings are saved as the default."), StatusMessageMs);
}

void MainWindow::restoreOriginalDefaults()
{
    DesignChoices design = currentDesign();
    const bool saved = lumifolio::restoreOriginalDefaults(preferences_, design);
    // Shown whether or not saving worked; only the message depends on that.
    showDesign(design);
    if (saved)
        statusBar()->showMessage(tr("The original defaults are restored."), StatusMessageMs);
}

void MainWindow::newAlbum()
{
    picked_.homePagePath.clear();
    setEditingAvailable(false);
    // Emptying the sound box also disables the two sound options, through its textChanged
    // connection.
    for (QLineEdit *box :
         {ui_->albumTitleEdit, ui_->coverPhotoEdit, ui_->homePageEdit, ui_->photosFolderEdit, ui_->soundEdit})
        box->clear();
    picked_.coverPhotoPath.clear();
    picked_.soundPath.clear();
    loadDefaults();
}

void MainWindow::openForEdit()
{
    const std::optional<QString> chosen = chooseFile(albumPageRequest(tr("Open Album"), false, QString()));
    if (!chosen)
        return;
    rememberFolder(preferences_, PickerFolder::Album, folderBeforeLastSeparator(*chosen));
    // editAlbum takes its page from here, not from the home page box. It returns only when the
    // editor closes, so newAlbum clears the path after its use.
    picked_.homePagePath = *chosen;
    editAlbum();
    newAlbum();
}

void MainWindow::editAlbum()
{
    EditorWindow editor(dialogs_, picked_.homePagePath, programFolder_ + QStringLiteral("/icons"), this);
    editor.exec();
}

void MainWindow::preview()
{
    // Only the design matters here: no title, photos folder or destination is needed.
    showDesignPreview(this, dialogs_, currentDesign(), programFolder_);
}

void MainWindow::helpTopics()
{
    helpWindow().showPage();
}

void MainWindow::quickTutorial()
{
    helpWindow().showPage(QStringLiteral("tutorial.htm"));
}

HelpWindow &MainWindow::helpWindow()
{
    // Made once and then reused, so later topics open in the same window; as a child it is deleted
    // with this one.
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(HelpWindow::defaultCollectionFile(), this);
    return *helpWindow_;
}

void MainWindow::tipOfTheDay()
{
    TipsWindow tips(preferences_, tipsAtStartup(), programFolder_ + QStringLiteral("/tips.txt"), this);
    // Keeps showTips_ up to date, so that opening the tips again in this session starts from the
    // user's latest choice.
    connect(&tips, &TipsWindow::shownAtStartupChosen, this, [this](bool shown) { showTips_ = shown ? 1 : 0; });
    tips.exec();
}

void MainWindow::about()
{
    AboutBox about(programFolder_ + QStringLiteral("/icons/lumifolio-64.png"), this);
    about.exec();
}

void MainWindow::exit()
{
    // Ends the event loop without a close event, so closeEvent does not get to ask about a build;
    // the menu bar holding this command is disabled while one runs.
    QApplication::exit(0);
}

} // namespace lumifolio
