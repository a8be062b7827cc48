#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace lumifolio {

class Dialogs;

// The main window's one common dialog, shared by every file and colour picker and by
// Open for Edit. Like the dialog control it stands for, it keeps every property from one
// use to the next: a picker that does not set a property gets what the last use left.
class CommonDialog {
public:
    static constexpr int FileMustExist = 0x1000;
    static constexpr int NoReadOnlyBox = 0x4;
    static constexpr int PathMustExist = 0x800;
    static constexpr int ColourProposed = 0x1;

    CommonDialog(Dialogs &dialogs, QWidget *owner) : dialogs_(dialogs), owner_(owner) {}

    bool cancelError = false;
    QString dialogTitle;
    QString defaultExt;
    int flags = 0;
    QString filter;
    int filterIndex = 1;
    QString fileName;  // in: proposed; out: the full path chosen
    QString fileTitle; // out: the chosen file's name without its folder
    QString initDir;
    quint32 color = 0;

    // The set-up shared by the dialogs that pick an album's home page.
    void setUpForAlbumPage(const QString &title);

    // Each shows its dialog and gives true when the user confirmed a choice.
    bool showOpen();
    bool showOpenPicture(); // showOpen with a preview of the picture under the cursor
    bool showSave();
    bool showColor();

private:
    bool showFile(bool save, bool previewPictures);

    Dialogs &dialogs_;
    QWidget *owner_;
};

// What stands for "the root folder of the current drive" here: the user's home folder.
QString startFolder();

} // namespace lumifolio
