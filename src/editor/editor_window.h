#pragma once

#include "editor/file_stamp.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

class QAction;
class QIcon;
class QTimer;

namespace lumifolio {

namespace Ui {
class EditorWindow;
}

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
    EditorWindow(Dialogs &dialogs, const QString &homePagePath, const QString &iconFolder, QWidget *parent = nullptr);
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
    // The marker of the page on display ("photopage", ...), once read after its load; empty
    // before, and while another page takes its place.
    QString pageType() const { return pageType_; }
    // No command under way or waiting: each goes on from the browser's answers, one after another.
    bool idle() const { return !commandRunning_; }

    // Every way of closing (Close, Esc, the close box) ends here: unsaved edits are asked about
    // first, and the editor closes once they are settled.
    void done(int result) override;

private:
    // A command's steps wait for the browser's answers; done is called once it has ended.
    using Done = std::function<void()>;
    using Command = std::function<void(const Done &done)>;

    void connectCommand(QAction *action, const QIcon &picture, void (EditorWindow::*command)(),
                        QList<QKeySequence> shortcuts);
    // The toolbar and the view, each named as in the form: tests find them by it.
    std::unique_ptr<Ui::EditorWindow> ui_;

    enum class SaveOutcome { Saved, Declined, Failed };

    void queue(Command command);
    void runNextCommand();
    bool onNavigationRequested(const QUrl &url);
    void goToRequestedPage();
    // Calls then with true when the page on display may go: nothing to save, saved, or dropped on purpose.
    void settleUnsavedEdits(const std::function<void(bool mayGo)> &then);
    void saveShownPage(const std::function<void(bool saved)> &then);
    void onLoadFinished(const QUrl &url, bool ok);
    void readPageType(const QUrl &url, int load, int attempt);
    void pageTypeRead(const QUrl &url, const QVariant &pageType);
    bool onPhotoPage() const;
    void notAnAlbumPage();
    // Calls then once the twin of the page on display has loaded (true), or after a while without it.
    void whenTwinLoaded(const std::function<void(bool loaded)> &then);
    void twinWaitOver(bool loaded);
    void information(const QString &text);
    void editCaptionOfPage(const Done &done);
    void editTitleOfPage(const Done &done);
    void savePhotoPage(const PhotoPagePaths &paths, const std::function<void(SaveOutcome)> &then);
    SaveOutcome writeBothPages(const PhotoPagePaths &paths, const QVariant &page, const QVariant &twin);
    bool replaceAllowed(const PhotoPagePaths &paths);
    bool writePage(const QString &path, const QVariant &markup);
    void rememberLoaded(const QString &path);

    Dialogs &dialogs_;
    bool twinLoaded_ = false;
    // Those waiting for the twin, and how long they wait at most.
    QList<std::function<void(bool)>> twinWaiting_;
    QTimer *twinWait_ = nullptr;
    QString pageType_;
    QUrl loadedAddress_; // of the page whose marker was read last
    // Counts the loads of the page on display, so that an answer about an earlier page is dropped.
    int loadCount_ = 0;
    QList<Command> commands_;
    bool commandRunning_ = false;
    // Caption or title changed on the page on display since it was loaded or saved.
    bool unsavedEdits_ = false;
    // A page the user asked for while edits were unsaved, until the question about them is answered.
    QUrl requestedAddress_;
    // What each page file held when it was loaded or saved here, by path.
    QHash<QString, FileStamp> loadedStamps_;
};

} // namespace lumifolio
