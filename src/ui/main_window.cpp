#include "ui/main_window.h"

#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "settings/registry.h"
#include "settings/saved_defaults.h"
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

MainWindow::MainWindow(Dialogs &dialogs, Registry &registry, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), CommonDialog1(dialogs, this), dialogs_(dialogs), registry_(registry),
      programFolder_(programFolder)
{
    buildControls();
    connectCommands();
    showDesign(DesignChoices());
    LoadDefaults();
    setEditingAvailable(false);
    setWindowIcon(QIcon(programFolder_ + QStringLiteral("/icons/lumifolio.png")));
    // The window opens at its design size where the screen has room for it; otherwise smaller,
    // its boxes in a scroll area, so that none of them is ever out of reach.
    FitToScreen(*this, designSize(), ScreenFit::CentredScrolling);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectCommands()
{
    const auto on = [this](QAction *action, void (MainWindow::*command)()) {
        connect(action, &QAction::triggered, this, command);
    };
    on(mnuFileNew, &MainWindow::New);
    on(mnuFileOpen, &MainWindow::OpenForEdit);
    on(mnuExit, &MainWindow::Exit);
    on(mnuEditAlbum, &MainWindow::EditAlbum);
    on(mnuMake, &MainWindow::CreateAlbum);
    on(mnuMakeFull, &MainWindow::CreateAlbumInFull);
    on(mnuPreview, &MainWindow::Preview);
    on(mnuDefault, &MainWindow::SaveCurrentSettingsAsDefault);
    on(mnuRestore, &MainWindow::RestoreOriginalDefaults);
    on(mnuTopics, &MainWindow::HelpTopics);
    on(mnuTutorial, &MainWindow::QuickTutorial);
    on(mnuTips, &MainWindow::TipOfTheDay);
    on(mnuAbout, &MainWindow::About);
    on(toolCreate, &MainWindow::CreateAlbum);
    on(toolEdit, &MainWindow::EditAlbum);
    on(toolPreview, &MainWindow::Preview);
    on(toolSaveDefaults, &MainWindow::SaveCurrentSettingsAsDefault);
    on(toolHelp, &MainWindow::HelpTopics);

    connect(btnImagesFolder, &QPushButton::clicked, this, &MainWindow::PickPhotosFolder);
    connect(btnDestPath, &QPushButton::clicked, this, &MainWindow::PickHomePage);
    connect(btnCoverPhoto, &QPushButton::clicked, this, &MainWindow::PickCoverPhoto);
    connect(btnBackImage, &QPushButton::clicked, this, &MainWindow::PickBackImage);
    connect(btnAudioFile, &QPushButton::clicked, this, &MainWindow::PickSound);
    // The sound options matter only with a sound.
    connect(txtMP3, &QLineEdit::textChanged, this, [this](const QString &text) {
        chkLoop->setEnabled(!text.isEmpty());
        chkCover->setEnabled(!text.isEmpty());
    });
    // Disabled at once, so that the user sees the click was taken while the file being
    // written is finished.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        btnCancel->setEnabled(false);
        emit cancelRequested();
    });
}

DesignChoices MainWindow::currentDesign() const
{
    DesignChoices design;
    design.BackImage = txtBackImage->text();
    for (const ColourField &field : colourFields_)
        design.*field.value = field.box->colour();
    design.FontStyle = txtFont->currentText();
    for (const OptionField &field : optionFields_)
        design.*field.value = field.box->isChecked();
    design.PhotoSize = photoSizeCombo->currentData().toInt();
    return design;
}

void MainWindow::showDesign(const DesignChoices &design)
{
    txtBackImage->setText(design.BackImage);
    for (const ColourField &field : colourFields_)
        field.box->setColour(design.*field.value);
    txtFont->setCurrentIndex(txtFont->findText(design.FontStyle));
    for (const OptionField &field : optionFields_)
        field.box->setChecked(design.*field.value);
    showPhotoSize(design.PhotoSize);
}

// A size the list does not offer, as the saved defaults may hold, joins it.
void MainWindow::showPhotoSize(int size)
{
    int index = photoSizeCombo->findData(size);
    if (index < 0) {
        photoSizeCombo->addItem(photoSizeText(size), size);
        index = photoSizeCombo->count() - 1;
    }
    photoSizeCombo->setCurrentIndex(index);
}

AlbumForm MainWindow::currentForm() const
{
    AlbumForm form;
    form.AlbumName = txtAlbumName->text();
    form.ImagesFolder = txtImagesFolder->text();
    form.DestPath = txtDestPath->text();
    form.Design = currentDesign();
    form.LoopSound = chkLoop->isChecked();
    form.CoverPageOnly = chkCover->isChecked();
    return form;
}

void MainWindow::LoadDefaults()
{
    DesignChoices design = currentDesign();
    lumifolio::LoadDefaults(registry_, design, ShowTips);
    showDesign(design);
}

void MainWindow::showAtStartup()
{
    show();
    if (tipsAtStartup())
        QTimer::singleShot(0, this, &MainWindow::TipOfTheDay);
}

void MainWindow::setEditingAvailable(bool available)
{
    mnuEdit->setEnabled(available);
    toolEdit->setVisible(available);
}

void MainWindow::setCommandsEnabled(bool enabled)
{
    building_ = !enabled;
    menuBar()->setEnabled(enabled);
    Toolbar1->setEnabled(enabled);
    const QWidget *form = static_cast<QScrollArea *>(centralWidget())->widget();
    for (QWidget *part : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part != progressRow)
            part->setEnabled(enabled);
    }
}

void MainWindow::setBuildRunning(bool running)
{
    setCommandsEnabled(!running);
    btnCancel->setEnabled(true);
    if (!running)
        setProgressShown(false);
}

void MainWindow::setProgressShown(bool shown)
{
    progressRow->setVisible(shown);
    if (shown) {
        static_cast<QScrollArea *>(centralWidget())->ensureWidgetVisible(progressRow);
        return;
    }
    for (QLabel *label : {Label2, lblTimeLeft})
        label->clear();
    txtProcessing->clear();
    progressBar->reset();
}

void MainWindow::showProgress(const BuildProgress &progress, const QString &timeLeft)
{
    Label2->setText(StageText(progress));
    txtProcessing->setText(progress.item);
    const StageCount count = StageCountOf(progress);
    progressBar->setRange(0, count.total); // 0 to 0 shows a busy bar while the total is unknown
    progressBar->setValue(count.done);
    lblTimeLeft->setText(timeLeft);
}

void MainWindow::focusField(FormField field)
{
    QLineEdit *box = field == FormField::AlbumName ? txtAlbumName
        : field == FormField::ImagesFolder         ? txtImagesFolder
                                                   : txtDestPath;
    box->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window keeps painting during a build, so its close box still answers: the build
    // must end first, or it would go on writing for a window that is gone.
    if (building_)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

} // namespace lumifolio
