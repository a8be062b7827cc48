#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace lumifolio {

// Every dialog the program shows goes through this interface, so that tests can answer them
// from a script and check what was asked.

enum class MessageIcon { Warning, Information, Exclamation, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

// An Open or Save dialog. The filter is written as pairs "Description|*.a;*.b|...";
// filterIndex counts its pairs from 1.
struct FileRequest {
    bool save = false;
    QString title;
    QString defaultExtension;
    QString filter;
    int filterIndex = 1;
    QString fileName; // proposed: a name or a full path
    QString initialFolder;
    bool fileMustExist = false;
    bool previewPictures = false; // a box beside the list shows the picture under the cursor
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer message(QWidget *owner, const MessageRequest &request) = 0;
    // A folder, or nothing when the user cancels.
    virtual std::optional<QString> chooseFolder(QWidget *owner, const QString &prompt, const QString &startFolder) = 0;
    // The full path of the file chosen, or nothing when the user cancels.
    virtual std::optional<QString> chooseFile(QWidget *owner, const FileRequest &request) = 0;
    // A colour as 0x00BBGGRR, or nothing when the user cancels.
    virtual std::optional<quint32> chooseColour(QWidget *owner, const QString &title, quint32 proposed) = 0;
    // A line of text typed into an input box; the empty text when the user cancels.
    virtual QString inputText(QWidget *owner, const QString &prompt, const QString &title, const QString &proposed) = 0;
    // A photo's caption edited in the caption dialog; nothing when it is closed with its close box.
    virtual std::optional<QString> editCaption(QWidget *owner, const QString &caption) = 0;
};

// The system's dialogs, as Qt shows them.
class SystemDialogs : public Dialogs {
public:
    MessageAnswer message(QWidget *owner, const MessageRequest &request) override;
    std::optional<QString> chooseFolder(QWidget *owner, const QString &prompt, const QString &startFolder) override;
    std::optional<QString> chooseFile(QWidget *owner, const FileRequest &request) override;
    std::optional<quint32> chooseColour(QWidget *owner, const QString &title, quint32 proposed) override;
    QString inputText(QWidget *owner, const QString &prompt, const QString &title, const QString &proposed) override;
    std::optional<QString> editCaption(QWidget *owner, const QString &caption) override;
};

// The program's usual boxes, titled with the application's title: a refusal or failure
// (warning icon, OK), a question (information icon, Yes and No; true for Yes), and a question
// that may also be called off (question icon, Yes, No and Cancel).
void warn(Dialogs &dialogs, QWidget *owner, const QString &text);
bool askYesNo(Dialogs &dialogs, QWidget *owner, const QString &text);
MessageAnswer askYesNoCancel(Dialogs &dialogs, QWidget *owner, const QString &text);

// "HTML Files|*.htm;*.html" as Qt writes name filters: "HTML Files (*.htm *.html)".
QStringList qtNameFilters(const QString &filter);

// The application's title, the caption of its message boxes.
extern const QString ApplicationTitle;

} // namespace lumifolio
