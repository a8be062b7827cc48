// The main window's commands: its menu items and toolbar buttons.

#include "ui/main_window.h"

#include "album/album_build.h"
#include "editor/editor_window.h"
#include "model/path_names.h"
#include "preview/design_preview.h"
#include "settings/picker_folders.h"
#include "settings/saved_defaults.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/tips_window.h"
#include "ui/window_build_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>

namespace lumifolio {

namespace {

// Long enough to be read, short enough not to stay behind as if it were news.
constexpr int StatusMessageMs = 5000;

} // namespace

void MainWindow::CreateAlbum()
{
    createAlbum(false);
}

void MainWindow::CreateAlbumInFull()
{
    createAlbum(true);
}

void MainWindow::createAlbum(bool full)
{
    AlbumForm form = currentForm();
    form.FullBuild = full;
    BuildOutcome outcome = BuildOutcome::Refused;
    {
        WindowBuildHost host(*this);
        outcome = lumifolio::CreateAlbum(Settings, form, host, programFolder_);
    }
    // Open for Edit starts in the folder of the album last built or opened.
    if (outcome == BuildOutcome::Completed)
        RememberFolder(registry_, PickerFolder::Album, Settings.AlbumFolder);
}

void MainWindow::SaveCurrentSettingsAsDefault()
{
    if (lumifolio::SaveCurrentSettingsAsDefault(registry_, currentDesign()))
        statusBar()->showMessage(QStringLiteral("The current settings are saved as the default."), StatusMessageMs);
}

void MainWindow::RestoreOriginalDefaults()
{
    DesignChoices design = currentDesign();
    const bool saved = lumifolio::RestoreOriginalDefaults(registry_, design);
    showDesign(design);
    if (saved)
        statusBar()->showMessage(QStringLiteral("The original defaults are restored."), StatusMessageMs);
}

void MainWindow::New()
{
    Settings.HomePagePath.clear();
    CaptionBuffer.clear();
    setEditingAvailable(false);
    for (QLineEdit *box : {txtAlbumName, txtCoverPhoto, txtDestPath, txtImagesFolder, txtMP3})
        box->clear();
    Settings.CoverPhotoPath.clear();
    Settings.CoverPhotoName.clear();
    Settings.SoundPath.clear();
    Settings.SoundName.clear();
    LoadDefaults();
}

void MainWindow::OpenForEdit()
{
    CommonDialog1.SetUpForAlbumPage(QStringLiteral("Open Album"));
    CommonDialog1.InitDir = startFolderFor(PickerFolder::Album, CommonDialog1.InitDir);
    CommonDialog1.FileName.clear();
    if (!CommonDialog1.ShowOpen())
        return;
    RememberFolder(registry_, PickerFolder::Album, FolderBeforeLastSeparator(CommonDialog1.FileName));
    Settings.HomePagePath = CommonDialog1.FileName;
    Settings.HomePageName = CommonDialog1.FileTitle;
    EditAlbum();
    New();
}

void MainWindow::EditAlbum()
{
    EditorWindow editor(dialogs_, Settings.HomePagePath, CaptionBuffer, programFolder_ + QStringLiteral("/icons"),
                        this);
    editor.exec();
}

void MainWindow::Preview()
{
    // Only the design matters here: no title, photos folder or destination is needed.
    ShowDesignPreview(this, dialogs_, Settings, currentDesign(), programFolder_);
}

void MainWindow::HelpTopics()
{
    helpWindow().showPage();
}

void MainWindow::QuickTutorial()
{
    helpWindow().showPage(QStringLiteral("tutorial.htm"));
}

HelpWindow &MainWindow::helpWindow()
{
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(HelpWindow::DefaultCollectionFile(), this);
    return *helpWindow_;
}

void MainWindow::TipOfTheDay()
{
    TipsWindow tips(registry_, ShowTips, programFolder_ + QStringLiteral("/tips.txt"), this);
    tips.exec();
}

void MainWindow::About()
{
    AboutBox about(programFolder_ + QStringLiteral("/icons/lumifolio-64.png"), this);
    about.exec();
}

void MainWindow::Exit()
{
    QApplication::exit(0);
}

} // namespace lumifolio
