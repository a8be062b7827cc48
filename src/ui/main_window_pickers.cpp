// The "..." buttons of the main window: each fills its fields from a dialog.

#include "ui/main_window.h"

#include "dialogs/dialogs.h"
#include "model/missing_folder.h"
#include "model/path_names.h"
#include "model/picker_rules.h"
#include "settings/picker_folders.h"
#include "ui/colour_box.h"
#include "ui_main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace lumifolio {

namespace {

// A folder typed into Save Album As that does not exist yet is made when the user agrees:
// the build takes only an album folder that exists.
bool albumFolderReady(Dialogs &dialogs, QWidget *owner, const QString &folder)
{
    // The question goes through askYesNo and a refusal through warn, both in front of the same
    // owner. The result tells pickHomePage whether it may take the chosen path.
    return makeMissingFolder(
        folder, [&](const QString &question) { return askYesNo(dialogs, owner, question); },
        [&](const QString &refusal) { warn(dialogs, owner, refusal); });
}

} // namespace

// A remembered folder wins over the caller's suggestion, which is used only while nothing is
// remembered for this kind. The remembered path is handed on without checking here that it still
// exists.
QString MainWindow::startFolderFor(PickerFolder kind, const QString &otherwise) const
{
    const QString remembered = rememberedFolder(preferences_, kind);
    return remembered.isEmpty() ? otherwise : remembered;
}

FileRequest MainWindow::albumPageRequest(const QString &title, bool save, const QString &proposed) const
{
    FileRequest request;
    request.save = save;
    request.title = title;
    request.defaultExtension = QStringLiteral("htm");
    request.filter = tr("HTML Files|*.htm;*.html");
    request.fileName = proposed;
    request.initialFolder = startFolderFor(PickerFolder::Album, QDir::homePath());
    // Opening asks for a file that is there, while saving must also accept a new name.
    request.fileMustExist = !save;
    return request;
}

// No choice stays nullopt, so a caller can tell it from a path. A chosen path is normalised first:
// "/a/b/../album.htm" becomes "/a/album.htm".
std::optional<QString> MainWindow::chooseFile(const FileRequest &request)
{
    const std::optional<QString> chosen = dialogs_.chooseFile(this, request);
    return chosen ? std::optional<QString>(QDir::cleanPath(*chosen)) : std::nullopt;
}

// No choice comes back as an empty string instead of nullopt. The callers store what they get, so
// closing the dialog without a choice clears the earlier cover, background or sound. The
// remembered folder changes only when there is a path to take it from.
QString MainWindow::chooseFileOrNone(const FileRequest &request, PickerFolder kind)
{
    const QString chosen = chooseFile(request).value_or(QString());
    if (!chosen.isEmpty())
        rememberFolder(preferences_, kind, folderBeforeLastSeparator(chosen));
    return chosen;
}

void MainWindow::pickPhotosFolder()
{
    const std::optional<QString> folder =
        dialogs_.chooseFolder(this, tr("Select the images folder"), startFolderFor(PickerFolder::Photos, QString()));
    // Without a choice, the remembered folder, the picked folder and the field all stay as they
    // were.
    if (!folder)
        return;
    rememberFolder(preferences_, PickerFolder::Photos, *folder);
    picked_.photosFolder = *folder;
    ui_->photosFolderEdit->setText(picked_.photosFolder);
}

// Unlike the pickers built on chooseFileOrNone, this one keeps the earlier page when nothing is
// chosen.
void MainWindow::pickHomePage()
{
    const QString proposed = picked_.homePagePath.isEmpty() ? QStringLiteral("album.htm") : picked_.homePagePath;
    const std::optional<QString> chosen = chooseFile(albumPageRequest(tr("Save Album As"), true, proposed));
    // The folder is made ready before anything is stored, so when the user declines to make it,
    // the earlier path, the field and the remembered folder are untouched.
    if (!chosen || !albumFolderReady(dialogs_, this, folderBeforeLastSeparator(*chosen)))
        return;
    picked_.homePagePath = *chosen;
    ui_->homePageEdit->setText(picked_.homePagePath);
    rememberFolder(preferences_, PickerFolder::Album, folderBeforeLastSeparator(picked_.homePagePath));
}

// The photos folder is offered first only if it is still a directory. Otherwise the folder
// remembered for covers is used, and then the home folder.
void MainWindow::pickCoverPhoto()
{
    FileRequest request;
    request.title = tr("Select Cover Photo");
    request.defaultExtension = QStringLiteral("jpg");
    // A cover is most often one of the album's photos.
    request.initialFolder = !picked_.photosFolder.isEmpty() && QFileInfo(picked_.photosFolder).isDir()
        ? picked_.photosFolder
        : startFolderFor(PickerFolder::Cover, QDir::homePath());
    request.filter = tr("JPEG Files|*.jpg");
    request.fileName = picked_.coverPhotoPath;
    request.fileMustExist = true;
    request.previewPictures = true;
    const QString chosen = chooseFileOrNone(request, PickerFolder::Cover);
    picked_.coverPhotoPath = chosen;
    ui_->coverPhotoEdit->setText(picked_.coverPhotoPath);
}

void MainWindow::pickBackImage()
{
    FileRequest request;
    request.title = tr("Select Background Image");
    request.defaultExtension = QStringLiteral("gif");
    request.initialFolder = startFolderFor(PickerFolder::Background, programFolder_ + QStringLiteral("/Themes/"));
    request.filter = tr("GIF Files|*.gif");
    request.fileName = picked_.design.backImage;
    request.previewPictures = true;
    // Not fileMustExist: what is typed is judged by takenAsBackgroundImage.
    const QString chosen = chooseFileOrNone(request, PickerFolder::Background);
    // A path the rule rejects leaves the design without a background image. Its folder has been
    // remembered by then, so the next dialog still opens there.
    picked_.design.backImage = takenAsBackgroundImage(chosen) ? chosen : QString();
    ui_->backgroundImageEdit->setText(picked_.design.backImage);
}

void MainWindow::pickSound()
{
    FileRequest request;
    request.title = tr("Select Audio File");
    request.initialFolder = startFolderFor(PickerFolder::Sound, QDir::homePath());
    // Every sound first, then the two that play in every browser.
    request.filter = tr("Sound Files|*.mp3 *.wav *.ogg *.mid *.midi|MP3 Files|*.mp3|WAV Files|*.wav");
    request.fileName = picked_.soundPath;
    request.fileMustExist = true;
    const QString chosen = chooseFileOrNone(request, PickerFolder::Sound);
    picked_.soundPath = chosen;
    ui_->soundEdit->setText(picked_.soundPath);
}

void MainWindow::pickColour(ColourBox *box, const QString &title)
{
    // The mask keeps the low 24 bits and drops whatever the dialog put above them: 0xFF336699 is
    // stored as 0x336699. With no colour chosen the box keeps its own.
    if (const std::optional<quint32> chosen = dialogs_.chooseColour(this, title, box->colour()))
        box->setColour(*chosen & 0xFFFFFF);
}

} // namespace lumifolio
