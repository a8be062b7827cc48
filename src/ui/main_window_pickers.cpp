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
    return makeMissingFolder(
        folder, [&](const QString &question) { return askYesNo(dialogs, owner, question); },
        [&](const QString &refusal) { warn(dialogs, owner, refusal); });
}

} // namespace

QString MainWindow::startFolderFor(PickerFolder kind, const QString &otherwise) const
{
    const QString remembered = rememberedFolder(preferences_, kind);
    return remembered.isEmpty() ? otherwise : remembered;
}

void MainWindow::pickPhotosFolder()
{
    const std::optional<QString> folder =
        dialogs().chooseFolder(this, tr("Select the images folder"), startFolderFor(PickerFolder::Photos, QString()));
    if (!folder)
        return;
    rememberFolder(preferences_, PickerFolder::Photos, *folder);
    settings.photosFolder = *folder;
    photosFolderEdit_->setText(settings.photosFolder);
}

void MainWindow::pickHomePage()
{
    pickerDialog_.setUpForAlbumPage(tr("Save Album As"));
    pickerDialog_.initDir = startFolderFor(PickerFolder::Album, pickerDialog_.initDir);
    pickerDialog_.fileName = pickerDialog_.fileName.isEmpty() ? QStringLiteral("album.htm") : settings.homePagePath;
    if (!pickerDialog_.showSave()
        || !albumFolderReady(dialogs(), this, folderBeforeLastSeparator(pickerDialog_.fileName)))
        return;
    settings.homePagePath = pickerDialog_.fileName;
    settings.homePageName = pickerDialog_.fileTitle;
    homePageEdit_->setText(settings.homePagePath);
    settings.albumFolder = folderBeforeLastSeparator(settings.homePagePath);
    rememberFolder(preferences_, PickerFolder::Album, settings.albumFolder);
}

void MainWindow::pickCoverPhoto()
{
    pickerDialog_.cancelError = true;
    pickerDialog_.dialogTitle = tr("Select Cover Photo");
    pickerDialog_.defaultExt = QStringLiteral("jpg");
    // A cover is most often one of the album's photos.
    pickerDialog_.initDir = !settings.photosFolder.isEmpty() && QFileInfo(settings.photosFolder).isDir()
        ? settings.photosFolder
        : startFolderFor(PickerFolder::Cover, startFolder());
    pickerDialog_.filter = tr("JPEG Files|*.jpg");
    pickerDialog_.fileName = settings.coverPhotoPath;
    const bool chosen = pickerDialog_.showOpenPicture();
    settings.coverPhotoPath = chosen ? pickerDialog_.fileName : QString();
    settings.coverPhotoName = chosen ? pickerDialog_.fileTitle : QString();
    if (chosen)
        rememberFolder(preferences_, PickerFolder::Cover, folderBeforeLastSeparator(settings.coverPhotoPath));
    coverPhotoEdit_->setText(settings.coverPhotoPath);
}

void MainWindow::pickBackImage()
{
    pickerDialog_.cancelError = true;
    pickerDialog_.dialogTitle = tr("Select Background Image");
    pickerDialog_.defaultExt = QStringLiteral("gif");
    pickerDialog_.initDir = startFolderFor(PickerFolder::Background, programFolder_ + QStringLiteral("/Themes/"));
    pickerDialog_.filter = tr("GIF Files|*.gif");
    pickerDialog_.fileName = settings.backImagePath;
    pickerDialog_.flags = CommonDialog::PathMustExist;
    const bool chosen = pickerDialog_.showOpenPicture();
    settings.backImagePath = chosen ? pickerDialog_.fileName : QString();
    settings.backImageName = chosen ? pickerDialog_.fileTitle : QString();
    if (!takenAsBackgroundImage(settings.backImagePath))
        settings.backImagePath.clear();
    if (chosen)
        rememberFolder(preferences_, PickerFolder::Background, folderBeforeLastSeparator(pickerDialog_.fileName));
    backgroundImageEdit_->setText(settings.backImagePath);
}

void MainWindow::pickSound()
{
    pickerDialog_.cancelError = true;
    pickerDialog_.dialogTitle = tr("Select Audio File");
    pickerDialog_.defaultExt.clear();
    pickerDialog_.initDir = startFolderFor(PickerFolder::Sound, startFolder());
    pickerDialog_.flags = CommonDialog::FileMustExist | CommonDialog::NoReadOnlyBox;
    // Every sound first, then the two that play in every browser.
    pickerDialog_.filter = tr("Sound Files|*.mp3 *.wav *.ogg *.mid *.midi|MP3 Files|*.mp3|WAV Files|*.wav");
    pickerDialog_.filterIndex = 1;
    pickerDialog_.fileName = settings.soundPath;
    const bool chosen = pickerDialog_.showOpen();
    settings.soundPath = chosen ? pickerDialog_.fileName : QString();
    settings.soundName = chosen ? pickerDialog_.fileTitle : QString();
    if (chosen)
        rememberFolder(preferences_, PickerFolder::Sound, folderBeforeLastSeparator(settings.soundPath));
    soundEdit_->setText(settings.soundPath);
}

void MainWindow::pickColour(ColourBox *box, const QString &title)
{
    pickerDialog_.flags = CommonDialog::ColourProposed;
    pickerDialog_.dialogTitle = title;
    pickerDialog_.color = box->colour();
    if (pickerDialog_.showColor())
        box->setColour(pickerDialog_.color);
}

} // namespace lumifolio
