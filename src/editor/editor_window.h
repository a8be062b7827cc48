#pragma once

#include "editor/file_stamp.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QUrl>

class QAction;
class QIcon;
class QToolBar;
class QWebEngineView;

namespace lumifolio {

class BrowserPage;
class Dialogs;
struct PhotoPagePaths;

// The album editor: the album in a browser where the user moves freely but cannot enter the
// slide show, and, for the photo page on display, its slide-show twin loaded in a second
// browser nobody sees, so that a caption or title edit can be saved to both files.
class EditorWindow : public QDialog {
    Q_OBJECT
public:
    // iconFolder holds the program's icon and the toolbar's pictures.
    EditorWindow(Dialogs &dialogs, const QString &homePagePath, QString &captionBuffer, const QString &iconFolder,
                 QWidget *parent = nullptr);
    ~EditorWindow() override;

    // The toolbar's four commands.
    void save();
    void editCaption();
    void editTitle();
    void closeEditor();

    BrowserPage *shownPage = nullptr;
    BrowserPage *twinPage = nullptr; // the twin, without a view
    // True from the editor's own request to load the twin until that request arrives.
    bool twinLoadAllowed = false;

    // The address of the twin loaded last, and whether it has finished loading.
    QUrl twinAddress() const;
    bool twinLoaded() const { return twinLoaded_; }

    // Every way of closing (Close, Esc, the close box) ends here: unsaved edits are asked about first.
    void done(int result) override;

private:
    QAction *addCommand(const QString &name, const QIcon &picture, const QString &caption, const QString &tip,
                        void (EditorWindow::*command)(), QList<QKeySequence> shortcuts);
    // Controls, each with its member name as its object name: tests find them by it.
    QToolBar *toolbar_ = nullptr;
    QAction *saveAction_ = nullptr, *captionAction_ = nullptr, *titleAction_ = nullptr, *closeAction_ = nullptr;
    QWebEngineView *view_ = nullptr;

    enum class SaveOutcome { Saved, Declined, Failed };

    bool onNavigationRequested(const QUrl &url);
    void goToRequestedPage();
    bool unsavedEditsSettled();
    bool saveShownPage();
    void onLoadFinished(const QUrl &url, bool ok);
    QVariant readPageType();
    bool onPhotoPage();
    void notAnAlbumPage();
    bool waitForTwin();
    void information(const QString &text);
    SaveOutcome savePhotoPage(const PhotoPagePaths &paths);
    bool replaceAllowed(const PhotoPagePaths &paths);
    bool writePage(const QString &path, const QVariant &markup);
    void rememberLoaded(const QString &path);

    Dialogs &dialogs_;
    QString &captionBuffer_;
    bool twinLoaded_ = false;
    // Caption or title changed on the page on display since it was loaded or saved.
    bool unsavedEdits_ = false;
    // A page the user asked for while edits were unsaved, until the question about them is answered.
    QUrl requestedAddress_;
    // What each page file held when it was loaded or saved here, by path.
    QHash<QString, FileStamp> loadedStamps_;
};

} // namespace lumifolio
