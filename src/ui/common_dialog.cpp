#include "ui/common_dialog.h"

#include "dialogs/dialogs.h"
#include "model/path_names.h"

#include <QDir>

namespace lumifolio {

QString StartFolder()
{
    return QDir::homePath();
}

void CommonDialog::SetUpForAlbumPage(const QString &title)
{
    CancelError = true;
    DialogTitle = title;
    DefaultExt = QStringLiteral("htm");
    Flags = FileMustExist | NoReadOnlyBox;
    Filter = QStringLiteral("HTML Files|*.htm;*.html");
    InitDir = StartFolder();
}

bool CommonDialog::ShowOpen()
{
    return showFile(false, false);
}

bool CommonDialog::ShowOpenPicture()
{
    return showFile(false, true);
}

bool CommonDialog::ShowSave()
{
    return showFile(true, false);
}

bool CommonDialog::showFile(bool save, bool previewPictures)
{
    FileRequest request;
    request.save = save;
    request.title = DialogTitle;
    request.defaultExtension = DefaultExt;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.fileName = FileName;
    request.initialFolder = InitDir;
    request.fileMustExist = !save && (Flags & FileMustExist);
    request.previewPictures = previewPictures;
    const std::optional<QString> chosen = dialogs_.chooseFile(owner_, request);
    if (!chosen)
        return false;
    FileName = QDir::cleanPath(*chosen);
    FileTitle = NameAfterLastSeparator(FileName);
    return true;
}

bool CommonDialog::ShowColor()
{
    const std::optional<quint32> chosen = dialogs_.chooseColour(owner_, DialogTitle, Color);
    if (!chosen)
        return false;
    Color = *chosen & 0xFFFFFF;
    return true;
}

} // namespace lumifolio
