#pragma once

#include "album/host/build_host.h"
#include "dialogs/dialogs.h"
#include "model/album_request.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QCheckBox;

namespace lumifolio {

namespace Ui {
class MainWindow;
}

class BuildRunner;
class ColourBox;
class HelpWindow;
class Preferences;
enum class PickerFolder;
struct BuildResult;

// The program's start-up window: the inputs of an album in its boxes, and every command in
// its menus and toolbar. Controls carry the names the rest of the program knows them by,
// also as their object names.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Dialogs &dialogs, Preferences &preferences, const QString &programFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: whether the tip of the day is to be shown over the window.
    bool tipsAtStartup() const { return showTips_ == 1; }
    // Start-up: the window, and the tip of the day over it once the window is up.
    void showAtStartup();

    // The design and the texts of the boxes as a build takes them.
    AlbumRequest currentRequest() const;
    DesignChoices currentDesign() const;
    void showDesign(const DesignChoices &design);

    // Commands.
    void createAlbum();
    void createAlbumInFull(); // every file written again, as on a first build
    void newAlbum();
    void openForEdit();
    void editAlbum();
    void preview();
    void saveCurrentSettingsAsDefault();
    void restoreOriginalDefaults();
    void helpTopics();
    void quickTutorial();
    void tipOfTheDay();
    void about();
    void exit();

    // Pickers.
    void pickPhotosFolder();
    void pickHomePage();
    void pickCoverPhoto();
    void pickBackImage();
    void pickSound();
    void pickColour(ColourBox *box, const QString &title);

    // What the pickers last chose, kept when New empties their boxes: the photos folder stays
    // where the cover picker starts.
    const AlbumRequest &picked() const { return picked_; }

    Dialogs &dialogs() { return dialogs_; }
    void setEditingAvailable(bool available);

    // While a build runs nothing else may start, though the window keeps painting and its
    // progress row, with Cancel, stays in use.
    void setBuildRunning(bool running);
    bool buildRunning() const { return build_ != nullptr; }
    // The progress row, shown while the build works; hidden, it is emptied for the next build.
    void setProgressShown(bool shown);
    // The stage with its count, the photo and the time left of the whole build.
    void showProgress(const BuildProgress &progress, const QString &timeLeft);
    void focusField(FormField field);

signals:
    // Cancel clicked or Esc pressed during a build; Cancel is disabled for the rest of it.
    void cancelRequested();
    // A build has ended and the window has taken its result.
    void buildEnded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setCommandsEnabled(bool enabled);
    void setUpControls();
    void nameSeparators();
    void setToolbarPictures();
    void lineUpRowLabels();
    void setUpColourRows();
    void setUpOptions();
    void setUpProgressRow();
    QSize designSize() const;
    // How the window names a long edge of the photos' copies.
    static QString photoSizeText(int size);
    void showPhotoSize(int size);
    void connectCommands();
    void loadDefaults();
    void buildAlbum(bool full);
    void takeBuildResult(const BuildResult &result);
    // Where a picker opens: the folder last chosen for its kind, else the given one.
    QString startFolderFor(PickerFolder kind, const QString &otherwise) const;
    // Save Album As and Open for Edit, each an HTML page in the folder of the album last used.
    FileRequest albumPageRequest(const QString &title, bool save, const QString &proposed) const;
    // The file chosen, its path cleaned; nothing when the user cancels.
    std::optional<QString> chooseFile(const FileRequest &request);
    // An optional file of the album (cover, background, sound): the file chosen, its folder kept
    // for the kind's next picker; empty when the user cancels, which takes the file away.
    QString chooseFileOrNone(const FileRequest &request, PickerFolder kind);
    HelpWindow &helpWindow(); // made when first asked for

    // The controls of the form, each named as there: tests find them by it.
    std::unique_ptr<Ui::MainWindow> ui_;

    Dialogs &dialogs_;
    // Each colour box and the colour of the design it shows.
    struct ColourField {
        ColourBox *box;
        quint32 DesignChoices::*value;
    };
    std::vector<ColourField> colourFields_;
    // Each check box of an option and the option of the design it shows.
    struct OptionField {
        QCheckBox *box;
        bool DesignChoices::*value;
    };
    std::vector<OptionField> optionFields_;
    Preferences &preferences_;
    QString programFolder_;
    AlbumRequest picked_;
    qint32 showTips_ = 1; // as stored: 1 shows the tip of the day at start-up
    HelpWindow *helpWindow_ = nullptr;
    BuildRunner *build_ = nullptr; // while a build runs
    bool closeAfterBuild_ = false; // the user chose to stop the build and close
};

} // namespace lumifolio
