#include "dialogs/dialogs.h"

#include "dialogs/caption_dialog.h"
#include "dialogs/colour_value.h"
#include "dialogs/picture_preview.h"
#include "dialogs/screen_fit.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace lumifolio {

const QString ApplicationTitle = QStringLiteral("Lumifolio");

QStringList QtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts.at(i + 1);
        filters << parts.at(i) + QStringLiteral(" (") + masks.replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters;
}

void Warn(Dialogs &dialogs, QWidget *owner, const QString &text)
{
    dialogs.message(owner, {ApplicationTitle, text, MessageIcon::Warning, MessageButtons::Ok});
}

bool AskYesNo(Dialogs &dialogs, QWidget *owner, const QString &text)
{
    return dialogs.message(owner, {ApplicationTitle, text, MessageIcon::Information, MessageButtons::YesNo})
        == MessageAnswer::Yes;
}

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
    case MessageIcon::Exclamation:
        break;
    }
    return QMessageBox::Warning;
}

} // namespace

MessageAnswer SystemDialogs::message(QWidget *owner, const MessageRequest &request)
{
    QMessageBox box(owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(boxIcon(request.icon));
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

std::optional<QString> SystemDialogs::chooseFolder(QWidget *owner, const QString &prompt, const QString &startFolder)
{
    QFileDialog dialog(owner, prompt, startFolder.isEmpty() ? QDir::homePath() : startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    FitToScreen(dialog, dialog.size());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> SystemDialogs::chooseFile(QWidget *owner, const FileRequest &request)
{
    QFileDialog dialog(owner, request.title, request.initialFolder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    PicturePreview *preview = request.previewPictures ? AttachPicturePreview(dialog) : nullptr;
    const QStringList filters = QtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (preview)
        preview->showFile(dialog.selectedFiles().value(0));
    FitToScreen(dialog, dialog.size());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<quint32> SystemDialogs::chooseColour(QWidget *owner, const QString &title, quint32 proposed)
{
    const QColor colour = QColorDialog::getColor(ColourFromValue(proposed), owner, title);
    if (!colour.isValid())
        return std::nullopt;
    return ValueFromColour(colour);
}

QString SystemDialogs::inputText(QWidget *owner, const QString &prompt, const QString &title, const QString &proposed)
{
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, proposed);
}

std::optional<QString> SystemDialogs::editCaption(QWidget *owner, const QString &caption)
{
    CaptionDialog dialog(caption, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.caption();
}

} // namespace lumifolio
