/*
 * Shows the program's message boxes and choosers through Qt and turns what Qt returns into the
 * program's own answers. The free functions build a MessageRequest and pass it to whichever
 * Dialogs object they are given, so a substitute can answer without a window. In SystemDialogs a
 * cancelled folder, file, colour or caption gives an empty optional, while inputText gives an
 * empty text.
 */
#include "dialogs/dialogs.h"

#include "dialogs/caption_dialog.h"
#include "dialogs/colour_chooser.h"
#include "dialogs/colour_value.h"
#include "dialogs/picture_preview.h"
#include "dialogs/screen_fit.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace lumifolio {

// A const at namespace level is local to its file by default; the extern declaration in the header
// is what lets other files link to this one.
const QString ApplicationTitle = QStringLiteral("Lumifolio");

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in twos, and a last one without a mask is dropped: "A|*.a;*.b|B" gives only
    // "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts.at(i + 1);
        filters << parts.at(i) + QStringLiteral(" (") + masks.replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters;
}

namespace {

MessageAnswer show(Dialogs &dialogs, QWidget *owner, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    return dialogs.message(owner, {ApplicationTitle, text, icon, buttons});
}

} // namespace

void warn(Dialogs &dialogs, QWidget *owner, const QString &text)
{
    show(dialogs, owner, text, MessageIcon::Warning, MessageButtons::Ok);
}

bool askYesNo(Dialogs &dialogs, QWidget *owner, const QString &text)
{
    return show(dialogs, owner, text, MessageIcon::Information, MessageButtons::YesNo) == MessageAnswer::Yes;
}

MessageAnswer askYesNoCancel(Dialogs &dialogs, QWidget *owner, const QString &text)
{
    return show(dialogs, owner, text, MessageIcon::Question, MessageButtons::YesNoCancel);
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

QMessageBox::StandardButtons boxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // Anything but Yes, No or Cancel counts as Ok, such as the button of a plain OK box.
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

MessageAnswer SystemDialogs::message(QWidget *owner, const MessageRequest &request)
{
    QMessageBox box(owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(boxIcon(request.icon));
    box.setStandardButtons(boxButtons(request.buttons));
    // The default can be set only once the buttons exist; in a question, Return then means Yes.
    if (request.buttons != MessageButtons::Ok)
        box.setDefaultButton(QMessageBox::Yes);
    return answerOf(box.exec()); // Esc and the close box give Cancel where there is one, else No
}

std::optional<QString> SystemDialogs::chooseFolder(QWidget *owner, const QString &prompt, const QString &startFolder)
{
    QFileDialog dialog(owner, prompt, startFolder.isEmpty() ? QDir::homePath() : startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    fitToScreen(dialog, dialog.size());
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
    PicturePreview *preview = request.previewPictures ? attachPicturePreview(dialog) : nullptr;
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // The index counts from 1, so 2 picks filters.at(1); one out of range, such as 0, leaves the
    // dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // The preview can be null even when one was asked for. value(0) yields an empty path for an
    // empty list, which shows "No preview".
    if (preview)
        preview->showFile(dialog.selectedFiles().value(0));
    // Comes after the preview has widened the dialog, so that the width checked against the screen
    // includes it.
    fitToScreen(dialog, dialog.size());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<quint32> SystemDialogs::chooseColour(QWidget *owner, const QString &title, quint32 proposed)
{
    ColourChooser chooser(owner, title, colourFromValue(proposed));
    if (chooser.exec() != QDialog::Accepted || !chooser.colour().isValid())
        return std::nullopt;
    // Red 255, green 128 and blue 0 come back as 0x000080FF.
    return valueFromColour(chooser.colour());
}

QString SystemDialogs::inputText(QWidget *owner, const QString &prompt, const QString &title, const QString &proposed)
{
    // getText takes the title before the prompt, the reverse of this method. Cancel and an empty
    // line accepted with OK both give an empty text.
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, proposed);
}

std::optional<QString> SystemDialogs::editCaption(QWidget *owner, const QString &caption)
{
    CaptionDialog dialog(caption, owner);
    // An emptied caption accepted with OK comes back as an empty string, distinct from the nullopt
    // of a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.caption();
}

} // namespace lumifolio
