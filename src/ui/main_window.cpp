/*
 * Moves an album's inputs between the window's boxes and the plain values that a build or the
 * saved defaults use, and keeps the window in step with a running build. Colours and options go
 * through two tables pairing a control with a pointer to a DesignChoices member; setting up the
 * controls fills them, so it comes before a design is read or shown. A non-null build_ means a
 * build is running, and closing then takes two passes: the first asks the build to stop, and the
 * second, made once its result has arrived, lets the window go.
 */
#include "ui/main_window.h"

#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "settings/preferences.h"
#include "settings/saved_defaults.h"
#include "ui/build_runner.h"
#include "ui/colour_box.h"
#include "ui_main_window.h"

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
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()), dialogs_(dialogs), preferences_(preferences),
      programFolder_(programFolder)
{
    // Must come first: it creates the controls and fills colourFields_ and optionFields_, without
    // which showDesign and currentDesign would pass over the colours and options.
    setUpControls();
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
    // The members, ui_ among them, are destroyed after this body, so the runner goes while the
    // controls still exist. With no build running, build_ is null and the delete does nothing.
    delete build_; // stops it before the window it talks to goes
}

void MainWindow::connectCommands()
{
    const auto on = [this](QAction *action, void (MainWindow::*command)()) {
        connect(action, &QAction::triggered, this, command);
    };
    on(ui_->newAction, &MainWindow::newAlbum);
    on(ui_->openForEditAction, &MainWindow::openForEdit);
    on(ui_->exitAction, &MainWindow::exit);
    on(ui_->editAlbumAction, &MainWindow::editAlbum);
    on(ui_->createAlbumAction, &MainWindow::createAlbum);
    on(ui_->createAlbumInFullAction, &MainWindow::createAlbumInFull);
    on(ui_->previewAction, &MainWindow::preview);
    on(ui_->saveDefaultsAction, &MainWindow::saveCurrentSettingsAsDefault);
    on(ui_->restoreDefaultsAction, &MainWindow::restoreOriginalDefaults);
    on(ui_->helpTopicsAction, &MainWindow::helpTopics);
    on(ui_->tutorialAction, &MainWindow::quickTutorial);
    on(ui_->tipOfTheDayAction, &MainWindow::tipOfTheDay);
    on(ui_->aboutAction, &MainWindow::about);
    on(ui_->toolbarCreateAction, &MainWindow::createAlbum);
    on(ui_->toolbarEditAction, &MainWindow::editAlbum);
    on(ui_->toolbarPreviewAction, &MainWindow::preview);
    on(ui_->toolbarSaveDefaultsAction, &MainWindow::saveCurrentSettingsAsDefault);
    on(ui_->toolbarHelpAction, &MainWindow::helpTopics);

    connect(ui_->photosFolderButton, &QPushButton::clicked, this, &MainWindow::pickPhotosFolder);
    connect(ui_->homePageButton, &QPushButton::clicked, this, &MainWindow::pickHomePage);
    connect(ui_->coverPhotoButton, &QPushButton::clicked, this, &MainWindow::pickCoverPhoto);
    connect(ui_->backgroundImageButton, &QPushButton::clicked, this, &MainWindow::pickBackImage);
    connect(ui_->soundButton, &QPushButton::clicked, this, &MainWindow::pickSound);
    // The sound options matter only with a sound.
    connect(ui_->soundEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        ui_->loopSoundCheck->setEnabled(!text.isEmpty());
        ui_->coverPageOnlyCheck->setEnabled(!text.isEmpty());
    });
    // Disabled at once, so that the user sees the click was taken while the file being
    // written is finished.
    connect(ui_->cancelButton, &QPushButton::clicked, this, [this] {
        ui_->cancelButton->setEnabled(false);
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
    design.backImage = ui_->backgroundImageEdit->text();
    for (const ColourField &field : colourFields_)
        design.*field.value = field.box->colour();
    design.fontStyle = ui_->fontCombo->currentText();
    for (const OptionField &field : optionFields_)
        design.*field.value = field.box->isChecked();
    // Read from the entry's data, not its caption, so a translated text such as "Original" never
    // has to be parsed.
    design.photoSize = ui_->photoSizeCombo->currentData().toInt();
    return design;
}

void MainWindow::showDesign(const DesignChoices &design)
{
    ui_->backgroundImageEdit->setText(design.backImage);
    for (const ColourField &field : colourFields_)
        field.box->setColour(design.*field.value);
    ui_->fontCombo->setCurrentIndex(ui_->fontCombo->findText(design.fontStyle));
    for (const OptionField &field : optionFields_)
        field.box->setChecked(design.*field.value);
    showPhotoSize(design.photoSize);
}

// A size the list does not offer, as the saved defaults may hold, joins it.
void MainWindow::showPhotoSize(int size)
{
    int index = ui_->photoSizeCombo->findData(size);
    if (index < 0) {
        // The new entry goes last: with five sizes listed, the count becomes six and the index 5.
        // It stays in the list, so showing the same size again finds it and adds no duplicate.
        ui_->photoSizeCombo->addItem(photoSizeText(size), size);
        index = ui_->photoSizeCombo->count() - 1;
    }
    ui_->photoSizeCombo->setCurrentIndex(index);
}

AlbumRequest MainWindow::currentRequest() const
{
    AlbumRequest request;
    request.albumTitle = ui_->albumTitleEdit->text();
    request.photosFolder = ui_->photosFolderEdit->text();
    request.homePagePath = ui_->homePageEdit->text();
    request.coverPhotoPath = ui_->coverPhotoEdit->text();
    request.soundPath = ui_->soundEdit->text();
    request.design = currentDesign();
    request.loopSound = ui_->loopSoundCheck->isChecked();
    request.coverPageOnly = ui_->coverPageOnlyCheck->isChecked();
    return request;
}

void MainWindow::loadDefaults()
{
    DesignChoices design = currentDesign();
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    lumifolio::loadDefaults(preferences_, design, showTips_);
    showDesign(design);
}

void MainWindow::showAtStartup()
{
    // The tip runs a modal dialog, so it is left to the event loop; called directly, it would hold
    // up the caller until the tip was closed.
    show();
    if (tipsAtStartup())
        QTimer::singleShot(0, this, &MainWindow::tipOfTheDay);
}

void MainWindow::setEditingAvailable(bool available)
{
    // A separate state from setCommandsEnabled: enabling the whole menu bar after a build leaves a
    // disabled Edit menu disabled.
    ui_->editMenu->setEnabled(available);
    ui_->toolbarEditAction->setVisible(available);
}

void MainWindow::setCommandsEnabled(bool enabled)
{
    menuBar()->setEnabled(enabled);
    ui_->toolbar->setEnabled(enabled);
    // The form itself stays enabled, because Qt keeps every child of a disabled widget disabled
    // and Cancel in the progress row would go dead with it. Deeper widgets follow their parents,
    // and one disabled in its own right stays so afterwards.
    const QWidget *form = ui_->form;
    for (QWidget *part : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part != ui_->progressRow)
            part->setEnabled(enabled);
    }
}

void MainWindow::setBuildRunning(bool running)
{
    setCommandsEnabled(!running);
    // A click on Cancel leaves it disabled, so it is made ready again here.
    ui_->cancelButton->setEnabled(true);
    if (!running)
        setProgressShown(false);
}

void MainWindow::setProgressShown(bool shown)
{
    ui_->progressRow->setVisible(shown);
    if (shown) {
        ui_->scrollArea->ensureWidgetVisible(ui_->progressRow);
        return;
    }
    for (QLabel *label : {ui_->progressLabel, ui_->timeLeftLabel})
        label->clear();
    ui_->currentPhotoEdit->clear();
    ui_->progressBar->reset();
}

void MainWindow::showProgress(const BuildProgress &progress, const QString &timeLeft)
{
    ui_->progressLabel->setText(stageText(progress));
    ui_->currentPhotoEdit->setText(progress.item);
    const StageCount count = stageCountOf(progress);
    // The range goes first because the bar ignores a value outside it: going from a total of 10 to
    // a stage at 50 of 80, a value set first would be dropped.
    ui_->progressBar->setRange(0, count.total); // 0 to 0 shows a busy bar while the total is unknown
    ui_->progressBar->setValue(count.done);
    ui_->timeLeftLabel->setText(timeLeft);
}

void MainWindow::focusField(FormField field)
{
    QLineEdit *box = field == FormField::AlbumTitle ? ui_->albumTitleEdit
        : field == FormField::PhotosFolder          ? ui_->photosFolderEdit
                                                    : ui_->homePageEdit;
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
    // Refused up front, so that each return before the build has ended leaves the window open.
    event->ignore();
    if (closeAfterBuild_
        || !askYesNo(dialogs_, this, tr("An album is being built. Do you want to stop it and close Lumifolio?")))
        return;
    // The question runs its own event loop, in which takeBuildResult can clear build_. The base
    // class then accepts the event, undoing the refusal above.
    if (!build_) { // it ended while the question was open
        QMainWindow::closeEvent(event);
        return;
    }
    // Set before the stop is asked for, since takeBuildResult reads it when the build finishes and
    // calls close() again; that second close finds build_ null and goes through.
    closeAfterBuild_ = true;
    build_->stopForClosing();
}

} // namespace lumifolio
