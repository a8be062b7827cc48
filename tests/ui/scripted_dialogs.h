#pragma once

#include "dialogs/dialogs.h"

#include <QList>
#include <QVariant>

#include <functional>

namespace lumifolio {

// Answers the program's dialogs from a script and keeps what each one asked. An answer is a
// MessageAnswer for a message box, a path for a folder or file dialog, a colour value for a
// colour dialog, or an empty QVariant for Cancel. A dialog with no answer left fails the test.
class ScriptedDialogs : public Dialogs {
public:
    struct Asked {
        QString kind; // "message", "folder", "file", "colour", "input", "caption"
        MessageRequest message;
        FileRequest file; // a folder picker's start folder in its initialFolder
        QString prompt;   // of a folder or input box
        QString proposed; // the text an input box or the caption dialog opened with
        quint32 proposedColour = 0;
    };

    QList<QVariant> answers;
    QList<Asked> asked;
    // Runs when a dialog is shown, to look at the window at that moment.
    std::function<void(const Asked &)> onShow;

    QStringList messageTexts() const;

    MessageAnswer message(QWidget *owner, const MessageRequest &request) override;
    std::optional<QString> chooseFolder(QWidget *owner, const QString &prompt, const QString &startFolder) override;
    std::optional<QString> chooseFile(QWidget *owner, const FileRequest &request) override;
    std::optional<quint32> chooseColour(QWidget *owner, const QString &title, quint32 proposed) override;
    // Answered with a text (Cancel: an empty QVariant, giving the empty text).
    QString inputText(QWidget *owner, const QString &prompt, const QString &title, const QString &proposed) override;
    // Answered with a text, or an empty QVariant for the close box.
    std::optional<QString> editCaption(QWidget *owner, const QString &caption) override;

private:
    QVariant next(const Asked &asked);
};

} // namespace lumifolio
