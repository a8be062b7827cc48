/*
 * Turns the properties kept between uses into one request for Dialogs, and writes the user's
 * choice back into them. The three file methods differ only in the two switches they hand to
 * showFile(); showColor() goes its own way with the title and colour.
 */
#include "ui/common_dialog.h"

#include "dialogs/dialogs.h"
#include "model/path_names.h"

#include <QCoreApplication>
#include <QDir>

namespace lumifolio {

QString startFolder()
{
    return QDir::homePath();
}

// Leaves fileName and filterIndex alone, so the next dialog still proposes whatever they held
// before.
void CommonDialog::setUpForAlbumPage(const QString &title)
{
    cancelError = true;
    dialogTitle = title;
    defaultExt = QStringLiteral("htm");
    flags = FileMustExist | NoReadOnlyBox;
    filter = QCoreApplication::translate("CommonDialog", "HTML Files|*.htm;*.html");
    initDir = startFolder();
}

bool CommonDialog::showOpen()
{
    return showFile(false, false);
}

bool CommonDialog::showOpenPicture()
{
    return showFile(false, true);
}

bool CommonDialog::showSave()
{
    return showFile(true, false);
}

bool CommonDialog::showFile(bool save, bool previewPictures)
{
    FileRequest request;
    request.save = save;
    request.title = dialogTitle;
    request.defaultExtension = defaultExt;
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.fileName = fileName;
    request.initialFolder = initDir;
    // The flag may linger from an earlier open, so it is ignored when saving; otherwise a new file
    // name could not be asked for.
    request.fileMustExist = !save && (flags & FileMustExist);
    request.previewPictures = previewPictures;
    const std::optional<QString> chosen = dialogs_.chooseFile(owner_, request);
    // On cancel the method leaves before any property changes, so the earlier fileName and
    // fileTitle stay.
    if (!chosen)
        return false;
    fileName = QDir::cleanPath(*chosen);
    fileTitle = nameAfterLastSeparator(fileName);
    return true;
}

bool CommonDialog::showColor()
{
    const std::optional<quint32> chosen = dialogs_.chooseColour(owner_, dialogTitle, color);
    if (!chosen)
        return false;
    color = *chosen & 0xFFFFFF;
    return true;
}

} // namespace lumifolio
