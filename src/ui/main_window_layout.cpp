// The controls of the main window: where they sit, their texts and tooltips.

#include "ui/main_window.h"

#include "dialogs/toolbar_icon.h"
#include "ui/colour_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lumifolio {

namespace {

QLabel *label(const QString &name, const QString &text, const QString &tip)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setToolTip(tip);
    return l;
}

// Labels before the long path boxes share one width, so the boxes line up from frame to frame:
// 112 pixels, or the widest label's where a language has longer words (lineUpRowLabels).
const char *const RowLabelProperty = "rowLabel";

QLabel *rowLabel(const QString &name, const QString &text, const QString &tip)
{
    QLabel *l = label(name, text, tip);
    l->setProperty(RowLabelProperty, true);
    return l;
}

void lineUpRowLabels(const QWidget &form)
{
    QList<QLabel *> labels = form.findChildren<QLabel *>();
    labels.removeIf([](const QLabel *l) { return !l->property(RowLabelProperty).toBool(); });
    int width = 112;
    for (const QLabel *l : labels)
        width = std::max(width, l->sizeHint().width());
    for (QLabel *l : labels)
        l->setFixedWidth(width);
}

QLineEdit *lockedBox(const QString &name, const QString &tip)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setToolTip(tip);
    box->setMinimumWidth(386); // 5790 twips
    return box;
}

// A "..." button says to a screen reader what it chooses; its caption alone does not.
QPushButton *dotsButton(const QString &name, const QString &tip, const QString &chooses)
{
    auto *button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(chooses);
    button->setFixedWidth(28);
    return button;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

} // namespace

void MainWindow::buildControls()
{
    setWindowTitle(tr("Lumifolio"));
    buildMenus();
    buildToolbar();
    statusBar(); // there from the start, so that the window keeps its size when it first speaks

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);

    const QString titleTip =
        tr("The Album Title will appear in the title bar of the album and at the top of each page.");
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(11, 0, 11, 0); // in line with the rows inside the frames
    QLabel *titleLabel = rowLabel(QStringLiteral("albumTitleLabel"), tr("Album Title:"), titleTip);
    titleRow->addWidget(titleLabel);
    albumTitleEdit_ = new QLineEdit;
    albumTitleEdit_->setObjectName(QStringLiteral("albumTitleEdit"));
    albumTitleEdit_->setToolTip(titleTip);
    titleLabel->setBuddy(albumTitleEdit_);
    titleRow->addWidget(albumTitleEdit_, 1);
    column->addLayout(titleRow);

    column->addWidget(buildPathsFrame());
    column->addWidget(buildFormatFrame());
    column->addWidget(buildSoundsFrame());
    column->addWidget(buildOptionsFrame());
    column->addWidget(buildProgressRow());
    column->addStretch(1);
    lineUpRowLabels(*form);

    // The window scrolls where the screen has no room for it all (a small screen, a large
    // scale); a build brings the progress row, with Cancel, into view.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Without a frame it could show no focus: Tab goes straight to the fields, which it scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    setCentralWidget(scroll);
}

QSize MainWindow::designSize() const
{
    // The whole form unscrolled, with the menu and tool bars above it.
    const auto *scroll = static_cast<const QScrollArea *>(centralWidget());
    return QSize(qMax(sizeHint().width(), scroll->widget()->sizeHint().width()),
                 sizeHint().height() - scroll->sizeHint().height() + scroll->widget()->sizeHint().height());
}

// Shown only while a build runs; it keeps its room while hidden, so the window never changes size.
QWidget *MainWindow::buildProgressRow()
{
    progressRow_ = new QWidget;
    progressRow_->setObjectName(QStringLiteral("progressRow"));
    auto *row = new QHBoxLayout(progressRow_);
    row->setContentsMargins(0, 0, 0, 0);
    // The stage with its count; room for a large tree's, so that the row stays still.
    progressLabel_ = label(QStringLiteral("progressLabel"), QString(), QString());
    progressLabel_->setMinimumWidth(
        QFontMetrics(progressLabel_->font()).horizontalAdvance(tr("Reading the photos 88888 of 88888")));
    currentPhotoEdit_ = lockedBox(QStringLiteral("currentPhotoEdit"), QString());
    currentPhotoEdit_->setAccessibleName(tr("Current file"));
    currentPhotoEdit_->setMinimumWidth(
        160); // narrower than the path boxes: the count, time left and Cancel share its row
    progressBar_ = new QProgressBar;
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setFixedWidth(110);
    progressBar_->setTextVisible(false); // the count is in the stage's words beside it
    progressBar_->setAccessibleName(tr("Build progress"));
    timeLeftLabel_ = label(QStringLiteral("timeLeftLabel"), QString(), QString());
    timeLeftLabel_->setFixedWidth(
        QFontMetrics(timeLeftLabel_->font())
            .horizontalAdvance(tr("about 12 h 55 min left"))); // the widest it words, so the row stays still
    cancelButton_ = new QPushButton(tr("Cancel"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setToolTip(tr("Stop the build after the file it is writing."));
    cancelButton_->setShortcut(QKeySequence(Qt::Key_Escape));
    row->addWidget(progressLabel_);
    row->addWidget(currentPhotoEdit_, 1);
    row->addWidget(progressBar_);
    row->addWidget(timeLeftLabel_);
    row->addWidget(cancelButton_);
    QSizePolicy policy = progressRow_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    progressRow_->setSizePolicy(policy);
    progressRow_->hide();
    return progressRow_;
}

void MainWindow::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(tr("&File"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    newAction_ = menuItem(fileMenu_, QStringLiteral("newAction"), tr("&New"));
    openForEditAction_ = menuItem(fileMenu_, QStringLiteral("openForEditAction"), tr("&Open for Edit..."));
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("fileMenuSeparator"));
    exitAction_ = menuItem(fileMenu_, QStringLiteral("exitAction"), tr("E&xit"));

    editMenu_ = menuBar()->addMenu(tr("&Edit"));
    editMenu_->setObjectName(QStringLiteral("editMenu"));
    editAlbumAction_ = menuItem(editMenu_, QStringLiteral("editAlbumAction"), tr("&Album..."));

    actionsMenu_ = menuBar()->addMenu(tr("&Actions"));
    actionsMenu_->setObjectName(QStringLiteral("actionsMenu"));
    createAlbumAction_ = menuItem(actionsMenu_, QStringLiteral("createAlbumAction"), tr("&Create Album"));
    createAlbumInFullAction_ =
        menuItem(actionsMenu_, QStringLiteral("createAlbumInFullAction"), tr("Create Album Again in &Full"));
    previewAction_ = menuItem(actionsMenu_, QStringLiteral("previewAction"), tr("&Preview"));

    settingsMenu_ = menuBar()->addMenu(tr("&Settings"));
    settingsMenu_->setObjectName(QStringLiteral("settingsMenu"));
    saveDefaultsAction_ =
        menuItem(settingsMenu_, QStringLiteral("saveDefaultsAction"), tr("Save &Current Settings As Default"));
    restoreDefaultsAction_ =
        menuItem(settingsMenu_, QStringLiteral("restoreDefaultsAction"), tr("&Restore Original Defaults"));

    helpMenu_ = menuBar()->addMenu(tr("&Help"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    helpTopicsAction_ = menuItem(helpMenu_, QStringLiteral("helpTopicsAction"), tr("&Help Topics..."));
    helpTopicsAction_->setShortcut(QKeySequence(Qt::Key_F1));
    tutorialAction_ = menuItem(helpMenu_, QStringLiteral("tutorialAction"), tr("&Quick Tutorial..."));
    tipOfTheDayAction_ = menuItem(helpMenu_, QStringLiteral("tipOfTheDayAction"), tr("&Tip of the Day..."));
    helpMenu_->addSeparator()->setObjectName(QStringLiteral("helpMenuSeparator"));
    aboutAction_ = menuItem(helpMenu_, QStringLiteral("aboutAction"), tr("A&bout Lumifolio..."));
}

void MainWindow::buildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("toolbar"));
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString iconFolder = programFolder_ + QStringLiteral("/icons");
    const auto button = [this, &iconFolder](const QString &name, const QString &icon, QStyle::StandardPixmap fallback,
                                            const QString &tip) {
        QAction *action = toolbar_->addAction(toolbarIcon(iconFolder, icon, fallback), tip);
        action->setObjectName(name);
        action->setToolTip(tip);
        return action;
    };
    toolbarCreateAction_ = button(QStringLiteral("toolbarCreateAction"), QStringLiteral("create.png"),
                                  QStyle::SP_FileDialogNewFolder, tr("Create album"));
    toolbarEditAction_ = button(QStringLiteral("toolbarEditAction"), QStringLiteral("edit.png"),
                                QStyle::SP_FileDialogDetailedView, tr("Edit Album"));
    toolbar_->addSeparator();
    toolbarPreviewAction_ = button(QStringLiteral("toolbarPreviewAction"), QStringLiteral("preview.png"),
                                   QStyle::SP_FileDialogContentsView, tr("Preview"));
    toolbar_->addSeparator();
    toolbarSaveDefaultsAction_ = button(QStringLiteral("toolbarSaveDefaultsAction"), QStringLiteral("savedefaults.png"),
                                        QStyle::SP_DialogSaveButton, tr("Save current settings as default"));
    toolbarHelpAction_ = button(QStringLiteral("toolbarHelpAction"), QStringLiteral("help.png"),
                                QStyle::SP_DialogHelpButton, tr("Help"));
}

QWidget *MainWindow::buildPathsFrame()
{
    auto *frame = new QGroupBox(tr("Paths"));
    frame->setObjectName(QStringLiteral("pathsFrame"));
    auto *grid = new QGridLayout(frame);
    struct Row {
        const char *label, *text, *labelTip, *box, *boxTip, *button, *buttonTip, *chooses;
        QLineEdit **boxField;
        QPushButton **buttonField;
    };
    const QString destTip = tr("The folder and file name for where you want your album to be created. "
                               "This should be an empty folder.");
    const QString coverTip = tr("The photo you want to appear on the album's home page. You can leave this blank.");
    const Row rows[] = {
        {"photosFolderLabel", QT_TR_NOOP("&Photos Folder:"),
         QT_TR_NOOP("The Photos Folder is the folder where your images are organised."), "photosFolderEdit",
         QT_TR_NOOP("The Photos Folder is the folder where your image files are organised."), "photosFolderButton",
         QT_TR_NOOP("Navigate to the photos folder."), QT_TR_NOOP("Choose the photos folder"), &photosFolderEdit_,
         &photosFolderButton_},
        {"homePageLabel", QT_TR_NOOP("Save Album As:"), nullptr, "homePageEdit", nullptr, "homePageButton",
         QT_TR_NOOP("Navigate to the save album as folder."), QT_TR_NOOP("Choose where to save the album"),
         &homePageEdit_, &homePageButton_},
        {"coverPhotoLabel", QT_TR_NOOP("&Cover Photo:"), nullptr, "coverPhotoEdit", nullptr, "coverPhotoButton",
         QT_TR_NOOP("Navigate to the cover folder photo."), QT_TR_NOOP("Choose the cover photo"), &coverPhotoEdit_,
         &coverPhotoButton_},
        {"backgroundImageLabel", QT_TR_NOOP("Background &Image"),
         QT_TR_NOOP("The pattern you want to appear on photo pages. You can leave this blank."), "backgroundImageEdit",
         QT_TR_NOOP("The backgound image you want to appear on photo pages. You can leave this blank."),
         "backgroundImageButton", QT_TR_NOOP("Navigate to the backgound image file."),
         QT_TR_NOOP("Choose the background image"), &backgroundImageEdit_, &backgroundImageButton_},
    };
    int r = 0;
    for (const Row &row : rows) {
        // Save Album As and Cover Photo use one tip for label and box.
        const QString shared = row.boxField == &homePageEdit_ ? destTip : coverTip;
        const QString labelTip = row.labelTip ? tr(row.labelTip) : shared;
        const QString boxTip = row.boxTip ? tr(row.boxTip) : shared;
        QLabel *rowText = rowLabel(QLatin1String(row.label), tr(row.text), labelTip);
        grid->addWidget(rowText, r, 0);
        *row.boxField = lockedBox(QLatin1String(row.box), boxTip);
        rowText->setBuddy(*row.boxField);
        grid->addWidget(*row.boxField, r, 1);
        *row.buttonField = dotsButton(QLatin1String(row.button), tr(row.buttonTip), tr(row.chooses));
        grid->addWidget(*row.buttonField, r, 2);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget *MainWindow::buildFormatFrame()
{
    auto *frame = new QGroupBox(tr("Format"));
    frame->setObjectName(QStringLiteral("formatFrame"));
    auto *grid = new QGridLayout(frame);
    struct Row {
        const char *label, *text, *box, *button, *tip, *buttonTip, *title, *colourName, *chooses;
        ColourBox **field;
        quint32 DesignChoices::*value;
        int column, row;
    };
    const Row rows[] = {
        {"backgroundColourLabel", QT_TR_NOOP("Page &Background:"), "backgroundColourBox", "backgroundColourButton",
         QT_TR_NOOP("Click the button on the right to select the colour of the page background."),
         QT_TR_NOOP("Select the page backgound colour from the Windows pallette."),
         QT_TR_NOOP("Select Background Colour"), QT_TR_NOOP("Page background colour"),
         QT_TR_NOOP("Choose the page background colour"), &backgroundColourBox_, &DesignChoices::backColour, 0, 0},
        {"titleColourLabel", QT_TR_NOOP("Title Font Colour:"), "titleColourBox", "titleColourButton",
         QT_TR_NOOP("Click the button on the right to select the colour of the title font."),
         QT_TR_NOOP("Select the title font colour from the Windows pallette."),
         QT_TR_NOOP("Select Title Foreground Colour"), QT_TR_NOOP("Title font colour"),
         QT_TR_NOOP("Choose the title font colour"), &titleColourBox_, &DesignChoices::titleForeground, 0, 1},
        {"sectionColourLabel", QT_TR_NOOP("Section Font Colour:"), "sectionColourBox", "sectionColourButton",
         QT_TR_NOOP("Click the button on the right to select the section font colour."),
         QT_TR_NOOP("Select the section font colour from the Windows pallette."),
         QT_TR_NOOP("Select Section Foreground Colour"), QT_TR_NOOP("Section font colour"),
         QT_TR_NOOP("Choose the section font colour"), &sectionColourBox_, &DesignChoices::sectionForeground, 0, 2},
        {"sectionBackgroundLabel", QT_TR_NOOP("Section Background:"), "sectionBackgroundBox", "sectionBackgroundButton",
         QT_TR_NOOP("Click the button on the right to select the section background colour."),
         QT_TR_NOOP("Select the section background colour from the Windows pallette."),
         QT_TR_NOOP("Select Section Background Colour"), QT_TR_NOOP("Section background colour"),
         QT_TR_NOOP("Choose the section background colour"), &sectionBackgroundBox_, &DesignChoices::sectionBackground,
         0, 3},
        {"contentColourLabel", QT_TR_NOOP("Content Font Colour:"), "contentColourBox", "contentColourButton",
         QT_TR_NOOP("Click the button on the right to select the content font colour."),
         QT_TR_NOOP("Select the content font colour from the Windows pallette."),
         QT_TR_NOOP("Select Content Foreground Colour"), QT_TR_NOOP("Content font colour"),
         QT_TR_NOOP("Choose the content font colour"), &contentColourBox_, &DesignChoices::contentForeground, 1, 0},
        {"contentBackgroundLabel", QT_TR_NOOP("Content Background:"), "contentBackgroundBox", "contentBackgroundButton",
         QT_TR_NOOP("Click the button on the right to select the content background colour."),
         QT_TR_NOOP("Select the content background colour from the Windows pallette."),
         QT_TR_NOOP("Select Content Background Colour"), QT_TR_NOOP("Content background colour"),
         QT_TR_NOOP("Choose the content background colour"), &contentBackgroundBox_, &DesignChoices::contentBackground,
         1, 1},
        {"linkColourLabel", QT_TR_NOOP("&Link Font Colour:"), "linkColourBox", "linkColourButton",
         QT_TR_NOOP("Click the button on the right to select the  link font colour."),
         QT_TR_NOOP("Select the link font colour from the Windows pallette."), QT_TR_NOOP("Select Link Colour"),
         QT_TR_NOOP("Link font colour"), QT_TR_NOOP("Choose the link font colour"), &linkColourBox_,
         &DesignChoices::linkColour, 1, 2},
    };
    for (const Row &row : rows) {
        const int x = row.column * 3;
        const QString tip = tr(row.tip);
        QLabel *rowText = label(QLatin1String(row.label), tr(row.text), tip);
        grid->addWidget(rowText, row.row, x);
        ColourBox *box = new ColourBox;
        box->setObjectName(QLatin1String(row.box));
        box->setToolTip(tip);
        box->setAccessibleName(tr(row.colourName));
        rowText->setBuddy(box);
        box->setFixedWidth(129); // 1935 twips
        *row.field = box;
        colourFields_.push_back({box, row.value});
        grid->addWidget(box, row.row, x + 1);
        QPushButton *button = dotsButton(QLatin1String(row.button), tr(row.buttonTip), tr(row.chooses));
        const QString title = tr(row.title);
        connect(button, &QPushButton::clicked, this, [this, box, title] { pickColour(box, title); });
        connect(box, &ColourBox::activated, button, &QPushButton::click);
        grid->addWidget(button, row.row, x + 2);
    }
    const QString fontTip = tr("Click the combo box to select the font style.");
    QLabel *fontLabel = label(QStringLiteral("fontLabel"), tr("Font Style:"), fontTip);
    grid->addWidget(fontLabel, 3, 3);
    fontCombo_ = new QComboBox;
    fontCombo_->setObjectName(QStringLiteral("fontCombo"));
    fontCombo_->addItems({QStringLiteral("Sans-serif"), QStringLiteral("Serif")});
    fontCombo_->setCurrentIndex(-1);
    fontCombo_->setToolTip(fontTip);
    fontLabel->setBuddy(fontCombo_);
    grid->addWidget(fontCombo_, 3, 4);
    grid->setColumnMinimumWidth(2, 28);
    grid->setHorizontalSpacing(8);
    return frame;
}

QWidget *MainWindow::buildSoundsFrame()
{
    auto *frame = new QGroupBox(tr("Sounds"));
    frame->setObjectName(QStringLiteral("soundFrame"));
    auto *grid = new QGridLayout(frame);
    QLabel *soundLabel = rowLabel(QStringLiteral("soundLabel"), tr("Audio File:"), QString());
    grid->addWidget(soundLabel, 0, 0);
    soundEdit_ = lockedBox(QStringLiteral("soundEdit"), QString());
    soundLabel->setBuddy(soundEdit_);
    soundEdit_->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; }"));
    grid->addWidget(soundEdit_, 0, 1, 1, 2);
    const QString soundChooses = tr("Choose the audio file");
    soundButton_ = dotsButton(QStringLiteral("soundButton"), soundChooses, soundChooses);
    grid->addWidget(soundButton_, 0, 3);
    loopSoundCheck_ = new QCheckBox(tr("Loop"));
    loopSoundCheck_->setObjectName(QStringLiteral("loopSoundCheck"));
    loopSoundCheck_->setChecked(true);
    loopSoundCheck_->setEnabled(false);
    coverPageOnlyCheck_ = new QCheckBox(tr("Cover Page Only"));
    coverPageOnlyCheck_->setObjectName(QStringLiteral("coverPageOnlyCheck"));
    coverPageOnlyCheck_->setEnabled(false);
    grid->addWidget(loopSoundCheck_, 1, 1);
    grid->addWidget(coverPageOnlyCheck_, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return frame;
}

QString MainWindow::photoSizeText(int size)
{
    return size == OriginalPhotoSize ? tr("Original") : tr("%1 pixels").arg(size);
}

// The options of the program's own: the size of the photos' copies, then one check box each,
// named for the option ("captionsFromPhotosCheck"), three to a row.
QWidget *MainWindow::buildOptionsFrame()
{
    auto *frame = new QGroupBox(tr("Viewers"));
    frame->setObjectName(QStringLiteral("viewersFrame"));
    auto *grid = new QGridLayout(frame);
    const QString sizeTip = tr("The long edge, in pixels, of the photos that the pages show: smaller "
                               "copies load fast and carry none of the photos' metadata. Original "
                               "copies the photos as they are.");
    auto *sizeLabel = label(QStringLiteral("photoSizeLabel"), tr("Photo Si&ze:"), sizeTip);
    photoSizeCombo_ = new QComboBox;
    photoSizeCombo_->setObjectName(QStringLiteral("photoSizeCombo"));
    photoSizeCombo_->setToolTip(sizeTip);
    for (const int size : photoSizeChoices())
        photoSizeCombo_->addItem(photoSizeText(size), size);
    sizeLabel->setBuddy(photoSizeCombo_);
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(photoSizeCombo_, 0, 1);
    constexpr int PerRow = 3;
    int index = 0;
    for (const DesignOption &option : designOptions()) {
        auto *box = new QCheckBox(QCoreApplication::translate("DesignOption", option.caption));
        const QString name = QLatin1String(option.name);
        box->setObjectName(name.left(1).toLower() + name.mid(1) + QStringLiteral("Check"));
        const QString help = QCoreApplication::translate("DesignOption", option.help);
        box->setToolTip(help.left(1).toUpper() + help.mid(1) + QLatin1Char('.'));
        optionFields_.push_back({box, option.value});
        grid->addWidget(box, 1 + index / PerRow, index % PerRow);
        ++index;
    }
    grid->setColumnStretch(PerRow, 1);
    return frame;
}

} // namespace lumifolio
