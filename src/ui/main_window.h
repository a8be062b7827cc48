#pragma once

#include "album/album_form.h"
#include "album/build_host.h"
#include "model/album_settings.h"
#include "ui/common_dialog.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace lumifolio {

class ColourBox;
class Dialogs;
class HelpWindow;
class Registry;
enum class PickerFolder;

// The program's start-up window: the inputs of an album in its boxes, and every command in
// its menus and toolbar. Controls carry the names the rest of the program knows them by,
// also as their object names.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Dialogs &dialogs, Registry &registry, const QString &programFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: whether the tip of the day is to be shown over the window.
    bool tipsAtStartup() const { return ShowTips == 1; }
    // Start-up: the window, and the tip of the day over it once the window is up.
    void showAtStartup();

    // The design and the texts of the boxes as a build takes them.
    AlbumForm currentForm() const;
    DesignChoices currentDesign() const;
    void showDesign(const DesignChoices &design);

    // Commands.
    void CreateAlbum();
    void CreateAlbumInFull(); // every file written again, as on a first build
    void New();
    void OpenForEdit();
    void EditAlbum();
    void Preview();
    void SaveCurrentSettingsAsDefault();
    void RestoreOriginalDefaults();
    void HelpTopics();
    void QuickTutorial();
    void TipOfTheDay();
    void About();
    void Exit();

    // Pickers.
    void PickPhotosFolder();
    void PickHomePage();
    void PickCoverPhoto();
    void PickBackImage();
    void PickSound();
    void PickColour(ColourBox *box, const QString &title);

    // Program-wide values.
    AlbumSettings Settings;
    QString CaptionBuffer;
    qint32 ShowTips = 1;

    Dialogs &dialogs() { return dialogs_; }
    void setEditingAvailable(bool available);

    // While a build runs nothing else may start, though the window keeps painting and its
    // progress row, with Cancel, stays in use.
    void setBuildRunning(bool running);
    // The progress row, shown while the build works; hidden, it is emptied for the next build.
    void setProgressShown(bool shown);
    // The stage with its count, the photo and the time left of the whole build.
    void showProgress(const BuildProgress &progress, const QString &timeLeft);
    void focusField(FormField field);

signals:
    // Cancel clicked or Esc pressed during a build; Cancel is disabled for the rest of it.
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setCommandsEnabled(bool enabled);
    void buildControls();
    QSize designSize() const;
    void buildMenus();
    void buildToolbar();
    QWidget *buildPathsFrame();
    QWidget *buildFormatFrame();
    QWidget *buildSoundsFrame();
    QWidget *buildOptionsFrame();
    // How the window names a long edge of the photos' copies.
    static QString photoSizeText(int size);
    void showPhotoSize(int size);
    QWidget *buildProgressRow();
    void connectCommands();
    void LoadDefaults();
    void createAlbum(bool full);
    // Where a picker opens: the folder last chosen for its kind, else the given one.
    QString startFolderFor(PickerFolder kind, const QString &otherwise) const;
    HelpWindow &helpWindow(); // made when first asked for

    // Controls, each with its member name as its object name: tests find them by it.
    QToolBar *Toolbar1 = nullptr;
    QAction *toolCreate = nullptr, *toolEdit = nullptr, *toolPreview = nullptr, *toolSaveDefaults = nullptr,
            *toolHelp = nullptr;
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuOptions = nullptr, *mnuSettings = nullptr, *mnuHelp = nullptr;
    QAction *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuExit = nullptr, *mnuEditAlbum = nullptr,
            *mnuMake = nullptr, *mnuMakeFull = nullptr, *mnuPreview = nullptr, *mnuDefault = nullptr,
            *mnuRestore = nullptr, *mnuTopics = nullptr, *mnuTutorial = nullptr, *mnuTips = nullptr,
            *mnuAbout = nullptr;
    QLineEdit *txtAlbumName = nullptr, *txtImagesFolder = nullptr, *txtDestPath = nullptr, *txtCoverPhoto = nullptr,
              *txtBackImage = nullptr, *txtMP3 = nullptr, *txtProcessing = nullptr;
    QPushButton *btnImagesFolder = nullptr, *btnDestPath = nullptr, *btnCoverPhoto = nullptr, *btnBackImage = nullptr,
                *btnAudioFile = nullptr;
    ColourBox *txtBackColour = nullptr, *txtTitleForeground = nullptr, *txtSectionForeground = nullptr,
              *txtSectionBackground = nullptr, *txtLinkColour = nullptr, *txtContentForeground = nullptr,
              *txtContentBackground = nullptr;
    QComboBox *txtFont = nullptr;
    QComboBox *photoSizeCombo = nullptr;
    QCheckBox *chkLoop = nullptr, *chkCover = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *progressBar = nullptr;
    // The row of Label2, txtProcessing and progressBar, with the time left and Cancel.
    QWidget *progressRow = nullptr;
    QLabel *lblTimeLeft = nullptr;
    QPushButton *btnCancel = nullptr;
    CommonDialog CommonDialog1;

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
    Registry &registry_;
    QString programFolder_;
    HelpWindow *helpWindow_ = nullptr;
    bool building_ = false;
};

} // namespace lumifolio
