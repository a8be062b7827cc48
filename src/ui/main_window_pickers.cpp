// The "..." buttons of the main window: each fills its fields from a dialog.

#include "ui/main_window.h"

#include "dialogs/dialogs.h"
#include "model/missing_folder.h"
#include "model/path_names.h"
#include "model/picker_rules.h"
#include "settings/picker_folders.h"
#include "ui/colour_box.h"

#include <QFileInfo>
#include <QLineEdit>

namespace lumifolio {

namespace {

// A folder typed into Save Album As that does not exist yet is made when the user agrees:
// the build takes only an album folder that exists.
bool albumFolderReady(Dialogs &dialogs, QWidget *owner, const QString &folder)
{
    return MakeMissingFolder(
        folder, [&](const QString &question) { return AskYesNo(dialogs, owner, question); },
        [&](const QString &refusal) { Warn(dialogs, owner, refusal); });
}

} // namespace

QString MainWindow::startFolderFor(PickerFolder kind, const QString &otherwise) const
{
    const QString remembered = RememberedFolder(registry_, kind);
    return remembered.isEmpty() ? otherwise : remembered;
}

void MainWindow::PickPhotosFolder()
{
    const std::optional<QString> folder = dialogs().chooseFolder(this, QStringLiteral("Select the images folder"),
                                                                 startFolderFor(PickerFolder::Photos, QString()));
    if (!folder)
        return;
    RememberFolder(registry_, PickerFolder::Photos, *folder);
    Settings.PhotosFolder = *folder;
    txtImagesFolder->setText(Settings.PhotosFolder);
}

void MainWindow::PickHomePage()
{
    CommonDialog1.SetUpForAlbumPage(QStringLiteral("Save Album As"));
    CommonDialog1.InitDir = startFolderFor(PickerFolder::Album, CommonDialog1.InitDir);
    CommonDialog1.FileName = CommonDialog1.FileName.isEmpty() ? QStringLiteral("album.htm") : Settings.HomePagePath;
    if (!CommonDialog1.ShowSave()
        || !albumFolderReady(dialogs(), this, FolderBeforeLastSeparator(CommonDialog1.FileName)))
        return;
    Settings.HomePagePath = CommonDialog1.FileName;
    Settings.HomePageName = CommonDialog1.FileTitle;
    txtDestPath->setText(Settings.HomePagePath);
    Settings.AlbumFolder = FolderBeforeLastSeparator(Settings.HomePagePath);
    RememberFolder(registry_, PickerFolder::Album, Settings.AlbumFolder);
}

void MainWindow::PickCoverPhoto()
{
    CommonDialog1.CancelError = true;
    CommonDialog1.DialogTitle = QStringLiteral("Select Cover Photo");
    CommonDialog1.DefaultExt = QStringLiteral("jpg");
    // A cover is most often one of the album's photos.
    CommonDialog1.InitDir = !Settings.PhotosFolder.isEmpty() && QFileInfo(Settings.PhotosFolder).isDir()
        ? Settings.PhotosFolder
        : startFolderFor(PickerFolder::Cover, StartFolder());
    CommonDialog1.Filter = QStringLiteral("JPEG Files|*.jpg");
    CommonDialog1.FileName = Settings.CoverPhotoPath;
    const bool chosen = CommonDialog1.ShowOpenPicture();
    Settings.CoverPhotoPath = chosen ? CommonDialog1.FileName : QString();
    Settings.CoverPhotoName = chosen ? CommonDialog1.FileTitle : QString();
    if (chosen)
        RememberFolder(registry_, PickerFolder::Cover, FolderBeforeLastSeparator(Settings.CoverPhotoPath));
    txtCoverPhoto->setText(Settings.CoverPhotoPath);
}

void MainWindow::PickBackImage()
{
    CommonDialog1.CancelError = true;
    CommonDialog1.DialogTitle = QStringLiteral("Select Background Image");
    CommonDialog1.DefaultExt = QStringLiteral("gif");
    CommonDialog1.InitDir = startFolderFor(PickerFolder::Background, programFolder_ + QStringLiteral("/Themes/"));
    CommonDialog1.Filter = QStringLiteral("GIF Files|*.gif");
    CommonDialog1.FileName = Settings.BackImagePath;
    CommonDialog1.Flags = CommonDialog::PathMustExist;
    const bool chosen = CommonDialog1.ShowOpenPicture();
    Settings.BackImagePath = chosen ? CommonDialog1.FileName : QString();
    Settings.BackImageName = chosen ? CommonDialog1.FileTitle : QString();
    if (!TakenAsBackgroundImage(Settings.BackImagePath))
        Settings.BackImagePath.clear();
    if (chosen)
        RememberFolder(registry_, PickerFolder::Background, FolderBeforeLastSeparator(CommonDialog1.FileName));
    txtBackImage->setText(Settings.BackImagePath);
}

void MainWindow::PickSound()
{
    CommonDialog1.CancelError = true;
    CommonDialog1.DialogTitle = QStringLiteral("Select Audio File");
    CommonDialog1.DefaultExt.clear();
    CommonDialog1.InitDir = startFolderFor(PickerFolder::Sound, StartFolder());
    CommonDialog1.Flags = CommonDialog::FileMustExist | CommonDialog::NoReadOnlyBox;
    // Every sound first, then the two that play in every browser.
    CommonDialog1.Filter = QStringLiteral("Sound Files|*.mp3 *.wav *.ogg *.mid *.midi|MP3 Files|*.mp3|WAV Files|*.wav");
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.FileName = Settings.SoundPath;
    const bool chosen = CommonDialog1.ShowOpen();
    Settings.SoundPath = chosen ? CommonDialog1.FileName : QString();
    Settings.SoundName = chosen ? CommonDialog1.FileTitle : QString();
    if (chosen)
        RememberFolder(registry_, PickerFolder::Sound, FolderBeforeLastSeparator(Settings.SoundPath));
    txtMP3->setText(Settings.SoundPath);
}

void MainWindow::PickColour(ColourBox *box, const QString &title)
{
    CommonDialog1.Flags = CommonDialog::ColourProposed;
    CommonDialog1.DialogTitle = title;
    CommonDialog1.Color = box->colour();
    if (CommonDialog1.ShowColor())
        box->setColour(CommonDialog1.Color);
}

} // namespace lumifolio
