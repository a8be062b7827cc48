#include "ui/main_window.h"

#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "settings/preferences.h"
#include "settings/saved_defaults.h"
#include "ui/build_runner.h"
#include "ui/colour_box.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>

namespace lumifolio {

MainWindow::MainWindow(Dialogs &dialogs, Preferences &preferences, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs), preferences_(preferences), programFolder_(programFolder)
{
    buildControls();
    connectCommands();
    showDesign(DesignChoices());
    loadDefaults();
    setEditingAvailable(false);
    setWindowIcon(QIcon(programFolder_ + QStringLiteral("/icons/lumifolio.png")));
    // The window opens at its design size where the screen has room for it; otherwise smaller,
    // its boxes in a scroll area, so that none of them is ever out of reach.
    fitToScreen(*this, designSize(), ScreenFit::CentredScrolling);
}

MainWindow::~MainWindow()
{
    delete build_; // stops it before the window it talks to goes
}

void MainWindow::connectCommands()
{
    const auto on = [this](QAction *action, void (MainWindow::*command)()) {
        connect(action, &QAction::triggered, this, command);
    };
    on(newAction_, &MainWindow::newAlbum);
    on(openForEditAction_, &MainWindow::openForEdit);
    on(exitAction_, &MainWindow::exit);
    on(editAlbumAction_, &MainWindow::editAlbum);
    on(createAlbumAction_, &MainWindow::createAlbum);
    on(createAlbumInFullAction_, &MainWindow::createAlbumInFull);
    on(previewAction_, &MainWindow::preview);
    on(saveDefaultsAction_, &MainWindow::saveCurrentSettingsAsDefault);
    on(restoreDefaultsAction_, &MainWindow::restoreOriginalDefaults);
    on(helpTopicsAction_, &MainWindow::helpTopics);
    on(tutorialAction_, &MainWindow::quickTutorial);
    on(tipOfTheDayAction_, &MainWindow::tipOfTheDay);
    on(aboutAction_, &MainWindow::about);
    on(toolbarCreateAction_, &MainWindow::createAlbum);
    on(toolbarEditAction_, &MainWindow::editAlbum);
    on(toolbarPreviewAction_, &MainWindow::preview);
    on(toolbarSaveDefaultsAction_, &MainWindow::saveCurrentSettingsAsDefault);
    on(toolbarHelpAction_, &MainWindow::helpTopics);

    connect(photosFolderButton_, &QPushButton::clicked, this, &MainWindow::pickPhotosFolder);
    connect(homePageButton_, &QPushButton::clicked, this, &MainWindow::pickHomePage);
    connect(coverPhotoButton_, &QPushButton::clicked, this, &MainWindow::pickCoverPhoto);
    connect(backgroundImageButton_, &QPushButton::clicked, this, &MainWindow::pickBackImage);
    connect(soundButton_, &QPushButton::clicked, this, &MainWindow::pickSound);
    // The sound options matter only with a sound.
    connect(soundEdit_, &QLineEdit::textChanged, this, [this](const QString &text) {
        loopSoundCheck_->setEnabled(!text.isEmpty());
        coverPageOnlyCheck_->setEnabled(!text.isEmpty());
    });
    // Disabled at once, so that the user sees the click was taken while the file being
    // written is finished.
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        cancelButton_->setEnabled(false);
        emit cancelRequested();
    });
    connect(this, &MainWindow::cancelRequested, this, [this] {
        if (build_)
            build_->cancel();
    });
}

DesignChoices MainWindow::currentDesign() const
{
    DesignChoices design;
    design.backImage = backgroundImageEdit_->text();
    for (const ColourField &field : colourFields_)
        design.*field.value = field.box->colour();
    design.fontStyle = fontCombo_->currentText();
    for (const OptionField &field : optionFields_)
        design.*field.value = field.box->isChecked();
    design.photoSize = photoSizeCombo_->currentData().toInt();
    return design;
}

void MainWindow::showDesign(const DesignChoices &design)
{
    backgroundImageEdit_->setText(design.backImage);
    for (const ColourField &field : colourFields_)
        field.box->setColour(design.*field.value);
    fontCombo_->setCurrentIndex(fontCombo_->findText(design.fontStyle));
    for (const OptionField &field : optionFields_)
        field.box->setChecked(design.*field.value);
    showPhotoSize(design.photoSize);
}

// A size the list does not offer, as the saved defaults may hold, joins it.
void MainWindow::showPhotoSize(int size)
{
    int index = photoSizeCombo_->findData(size);
    if (index < 0) {
        photoSizeCombo_->addItem(photoSizeText(size), size);
        index = photoSizeCombo_->count() - 1;
    }
    photoSizeCombo_->setCurrentIndex(index);
}

AlbumForm MainWindow::currentForm() const
{
    AlbumForm form;
    form.albumTitle = albumTitleEdit_->text();
    form.photosFolder = photosFolderEdit_->text();
    form.homePagePath = homePageEdit_->text();
    form.design = currentDesign();
    form.loopSound = loopSoundCheck_->isChecked();
    form.coverPageOnly = coverPageOnlyCheck_->isChecked();
    return form;
}

void MainWindow::loadDefaults()
{
    DesignChoices design = currentDesign();
    lumifolio::loadDefaults(preferences_, design, showTips_);
    showDesign(design);
}

void MainWindow::showAtStartup()
{
    show();
    if (tipsAtStartup())
        QTimer::singleShot(0, this, &MainWindow::tipOfTheDay);
}

void MainWindow::setEditingAvailable(bool available)
{
    editMenu_->setEnabled(available);
    toolbarEditAction_->setVisible(available);
}

void MainWindow::setCommandsEnabled(bool enabled)
{
    menuBar()->setEnabled(enabled);
    toolbar_->setEnabled(enabled);
    const QWidget *form = static_cast<QScrollArea *>(centralWidget())->widget();
    for (QWidget *part : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part != progressRow_)
            part->setEnabled(enabled);
    }
}

void MainWindow::setBuildRunning(bool running)
{
    setCommandsEnabled(!running);
    cancelButton_->setEnabled(true);
    if (!running)
        setProgressShown(false);
}

void MainWindow::setProgressShown(bool shown)
{
    progressRow_->setVisible(shown);
    if (shown) {
        static_cast<QScrollArea *>(centralWidget())->ensureWidgetVisible(progressRow_);
        return;
    }
    for (QLabel *label : {progressLabel_, timeLeftLabel_})
        label->clear();
    currentPhotoEdit_->clear();
    progressBar_->reset();
}

void MainWindow::showProgress(const BuildProgress &progress, const QString &timeLeft)
{
    progressLabel_->setText(stageText(progress));
    currentPhotoEdit_->setText(progress.item);
    const StageCount count = stageCountOf(progress);
    progressBar_->setRange(0, count.total); // 0 to 0 shows a busy bar while the total is unknown
    progressBar_->setValue(count.done);
    timeLeftLabel_->setText(timeLeft);
}

void MainWindow::focusField(FormField field)
{
    QLineEdit *box = field == FormField::AlbumTitle ? albumTitleEdit_
        : field == FormField::PhotosFolder          ? photosFolderEdit_
                                                    : homePageEdit_;
    box->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The build would go on writing for a window that is gone: it is stopped first, and the
    // window closes once it has.
    if (!build_) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (closeAfterBuild_
        || !askYesNo(dialogs_, this, tr("An album is being built. Do you want to stop it and close Lumifolio?")))
        return;
    if (!build_) { // it ended while the question was open
        QMainWindow::closeEvent(event);
        return;
    }
    closeAfterBuild_ = true;
    build_->stopForClosing();
}

} // namespace lumifolio
