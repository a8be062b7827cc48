// The controls of the main window: where they sit, their texts and tooltips.

#include "ui/main_window.h"

#include "dialogs/toolbar_icon.h"
#include "ui/colour_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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

namespace lumifolio {

namespace {

QLabel *label(const QString &name, const QString &text, const QString &tip)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setToolTip(tip);
    return l;
}

// Labels before the long path boxes share one width, so the boxes line up from frame to frame.
QLabel *rowLabel(const QString &name, const QString &text, const QString &tip)
{
    QLabel *l = label(name, text, tip);
    l->setFixedWidth(112);
    return l;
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

QPushButton *dotsButton(const QString &name, const QString &tip)
{
    auto *button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(name);
    button->setToolTip(tip);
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
    setWindowTitle(QStringLiteral("Lumifolio"));
    buildMenus();
    buildToolbar();
    statusBar(); // there from the start, so that the window keeps its size when it first speaks

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);

    const QString titleTip =
        QStringLiteral("The Album Title will appear in the title bar of the album and at the top of each page.");
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(11, 0, 11, 0); // in line with the rows inside the frames
    titleRow->addWidget(rowLabel(QStringLiteral("Label5"), QStringLiteral("Album Title:"), titleTip));
    txtAlbumName = new QLineEdit;
    txtAlbumName->setObjectName(QStringLiteral("txtAlbumName"));
    txtAlbumName->setToolTip(titleTip);
    titleRow->addWidget(txtAlbumName, 1);
    column->addLayout(titleRow);

    column->addWidget(buildPathsFrame());
    column->addWidget(buildFormatFrame());
    column->addWidget(buildSoundsFrame());
    column->addWidget(buildOptionsFrame());
    column->addWidget(buildProgressRow());
    column->addStretch(1);

    // The window scrolls where the screen has no room for it all (a small screen, a large
    // scale); a build brings the progress row, with Cancel, into view.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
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
    progressRow = new QWidget;
    progressRow->setObjectName(QStringLiteral("progressRow"));
    auto *row = new QHBoxLayout(progressRow);
    row->setContentsMargins(0, 0, 0, 0);
    // The stage with its count; room for a large tree's, so that the row stays still.
    Label2 = label(QStringLiteral("Label2"), QString(), QString());
    Label2->setMinimumWidth(
        QFontMetrics(Label2->font()).horizontalAdvance(QStringLiteral("Reading the photos 88888 of 88888")));
    txtProcessing = lockedBox(QStringLiteral("txtProcessing"), QString());
    txtProcessing->setMinimumWidth(160); // narrower than the path boxes: the count, time left and Cancel share its row
    progressBar = new QProgressBar;
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setFixedWidth(110);
    progressBar->setTextVisible(false); // the count is in the stage's words beside it
    lblTimeLeft = label(QStringLiteral("lblTimeLeft"), QString(), QString());
    lblTimeLeft->setFixedWidth(QFontMetrics(lblTimeLeft->font())
                                   .horizontalAdvance(QStringLiteral(
                                       "about 12 h 55 min left"))); // the widest it words, so the row stays still
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Stop the build after the file it is writing."));
    btnCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    row->addWidget(Label2);
    row->addWidget(txtProcessing, 1);
    row->addWidget(progressBar);
    row->addWidget(lblTimeLeft);
    row->addWidget(btnCancel);
    QSizePolicy policy = progressRow->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    progressRow->setSizePolicy(policy);
    progressRow->hide();
    return progressRow;
}

void MainWindow::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = menuItem(mnuFile, QStringLiteral("mnuFileNew"), QStringLiteral("&New"));
    mnuFileOpen = menuItem(mnuFile, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open for Edit..."));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS1"));
    mnuExit = menuItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditAlbum = menuItem(mnuEdit, QStringLiteral("mnuEditAlbum"), QStringLiteral("&Album..."));

    mnuOptions = menuBar()->addMenu(QStringLiteral("&Actions"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuMake = menuItem(mnuOptions, QStringLiteral("mnuMake"), QStringLiteral("&Create Album"));
    mnuMakeFull = menuItem(mnuOptions, QStringLiteral("mnuMakeFull"), QStringLiteral("Create Album Again in &Full"));
    mnuPreview = menuItem(mnuOptions, QStringLiteral("mnuPreview"), QStringLiteral("&Preview"));

    mnuSettings = menuBar()->addMenu(QStringLiteral("&Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    mnuDefault =
        menuItem(mnuSettings, QStringLiteral("mnuDefault"), QStringLiteral("Save &Current Settings As Default"));
    mnuRestore = menuItem(mnuSettings, QStringLiteral("mnuRestore"), QStringLiteral("&Restore Original Defaults"));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuTopics = menuItem(mnuHelp, QStringLiteral("mnuTopics"), QStringLiteral("&Help Topics..."));
    mnuTopics->setShortcut(QKeySequence(Qt::Key_F1));
    mnuTutorial = menuItem(mnuHelp, QStringLiteral("mnuTutorial"), QStringLiteral("&Quick Tutorial..."));
    mnuTips = menuItem(mnuHelp, QStringLiteral("mnuTips"), QStringLiteral("&Tip of the Day..."));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuS4"));
    mnuAbout = menuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("A&bout Lumifolio..."));
}

void MainWindow::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString iconFolder = programFolder_ + QStringLiteral("/icons");
    const auto button = [this, &iconFolder](const QString &name, const QString &icon, QStyle::StandardPixmap fallback,
                                            const QString &tip) {
        QAction *action = Toolbar1->addAction(ToolbarIcon(iconFolder, icon, fallback), tip);
        action->setObjectName(name);
        action->setToolTip(tip);
        return action;
    };
    toolCreate = button(QStringLiteral("toolCreate"), QStringLiteral("create.png"), QStyle::SP_FileDialogNewFolder,
                        QStringLiteral("Create album"));
    toolEdit = button(QStringLiteral("toolEdit"), QStringLiteral("edit.png"), QStyle::SP_FileDialogDetailedView,
                      QStringLiteral("Edit Album"));
    Toolbar1->addSeparator();
    toolPreview = button(QStringLiteral("toolPreview"), QStringLiteral("preview.png"),
                         QStyle::SP_FileDialogContentsView, QStringLiteral("Preview"));
    Toolbar1->addSeparator();
    toolSaveDefaults = button(QStringLiteral("toolSaveDefaults"), QStringLiteral("savedefaults.png"),
                              QStyle::SP_DialogSaveButton, QStringLiteral("Save current settings as default"));
    toolHelp = button(QStringLiteral("toolHelp"), QStringLiteral("help.png"), QStyle::SP_DialogHelpButton,
                      QStringLiteral("Help"));
}

QWidget *MainWindow::buildPathsFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Paths"));
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(frame);
    struct Row {
        const char *label, *text, *labelTip, *box, *boxTip, *button, *buttonTip;
        QLineEdit **boxField;
        QPushButton **buttonField;
    };
    const QString destTip = QStringLiteral("The folder and file name for where you want your album to be created. "
                                           "This should be an empty folder.");
    const QString coverTip =
        QStringLiteral("The photo you want to appear on the album's home page. You can leave this blank.");
    const Row rows[] = {
        {"Label1", "Photos Folder:", "The Photos Folder is the folder where your images are organised.",
         "txtImagesFolder", "The Photos Folder is the folder where your image files are organised.", "btnImagesFolder",
         "Navigate to the photos folder.", &txtImagesFolder, &btnImagesFolder},
        {"Label3", "Save Album As:", nullptr, "txtDestPath", nullptr, "btnDestPath",
         "Navigate to the save album as folder.", &txtDestPath, &btnDestPath},
        {"Label4", "Cover Photo:", nullptr, "txtCoverPhoto", nullptr, "btnCoverPhoto",
         "Navigate to the cover folder photo.", &txtCoverPhoto, &btnCoverPhoto},
        {"Label12", "Background Image", "The pattern you want to appear on photo pages. You can leave this blank.",
         "txtBackImage", "The backgound image you want to appear on photo pages. You can leave this blank.",
         "btnBackImage", "Navigate to the backgound image file.", &txtBackImage, &btnBackImage},
    };
    int r = 0;
    for (const Row &row : rows) {
        // Save Album As and Cover Photo use one tip for label and box.
        const QString shared = row.boxField == &txtDestPath ? destTip : coverTip;
        const QString labelTip = row.labelTip ? QString::fromUtf8(row.labelTip) : shared;
        const QString boxTip = row.boxTip ? QString::fromUtf8(row.boxTip) : shared;
        grid->addWidget(rowLabel(QLatin1String(row.label), QString::fromUtf8(row.text), labelTip), r, 0);
        *row.boxField = lockedBox(QLatin1String(row.box), boxTip);
        grid->addWidget(*row.boxField, r, 1);
        *row.buttonField = dotsButton(QLatin1String(row.button), QString::fromUtf8(row.buttonTip));
        grid->addWidget(*row.buttonField, r, 2);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget *MainWindow::buildFormatFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Format"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    struct Row {
        const char *label, *text, *box, *button, *tip, *buttonTip, *title;
        ColourBox **field;
        quint32 DesignChoices::*value;
        int column, row;
    };
    const Row rows[] = {
        {"Label6", "Page Background:", "txtBackColour", "btnBackColour",
         "Click the button on the right to select the colour of the page background.",
         "Select the page backgound colour from the Windows pallette.", "Select Background Colour", &txtBackColour,
         &DesignChoices::BackColour, 0, 0},
        {"Label14", "Title Font Colour:", "txtTitleForeground", "btnTitleForeground",
         "Click the button on the right to select the colour of the title font.",
         "Select the title font colour from the Windows pallette.", "Select Title Foreground Colour",
         &txtTitleForeground, &DesignChoices::TitleForeground, 0, 1},
        {"Label8", "Section Font Colour:", "txtSectionForeground", "btnSectionForeground",
         "Click the button on the right to select the section font colour.",
         "Select the section font colour from the Windows pallette.", "Select Section Foreground Colour",
         &txtSectionForeground, &DesignChoices::SectionForeground, 0, 2},
        {"Label9", "Section Background:", "txtSectionBackground", "btnSectionBackColour",
         "Click the button on the right to select the section background colour.",
         "Select the section background colour from the Windows pallette.", "Select Section Background Colour",
         &txtSectionBackground, &DesignChoices::SectionBackground, 0, 3},
        {"Label10", "Content Font Colour:", "txtContentForeground", "btnContentForeground",
         "Click the button on the right to select the content font colour.",
         "Select the content font colour from the Windows pallette.", "Select Content Foreground Colour",
         &txtContentForeground, &DesignChoices::ContentForeground, 1, 0},
        {"Label11", "Content Background:", "txtContentBackground", "btnContentBackground",
         "Click the button on the right to select the content background colour.",
         "Select the content background colour from the Windows pallette.", "Select Content Background Colour",
         &txtContentBackground, &DesignChoices::ContentBackground, 1, 1},
        {"Label13", "Link Font Colour:", "txtLinkColour", "btnLinkColour",
         "Click the button on the right to select the  link font colour.",
         "Select the link font colour from the Windows pallette.", "Select Link Colour", &txtLinkColour,
         &DesignChoices::LinkColour, 1, 2},
    };
    for (const Row &row : rows) {
        const int x = row.column * 3;
        const QString tip = QString::fromUtf8(row.tip);
        grid->addWidget(label(QLatin1String(row.label), QString::fromUtf8(row.text), tip), row.row, x);
        ColourBox *box = new ColourBox;
        box->setObjectName(QLatin1String(row.box));
        box->setToolTip(tip);
        box->setFixedWidth(129); // 1935 twips
        *row.field = box;
        colourFields_.push_back({box, row.value});
        grid->addWidget(box, row.row, x + 1);
        QPushButton *button = dotsButton(QLatin1String(row.button), QString::fromUtf8(row.buttonTip));
        const QString title = QString::fromUtf8(row.title);
        connect(button, &QPushButton::clicked, this, [this, box, title] { PickColour(box, title); });
        grid->addWidget(button, row.row, x + 2);
    }
    const QString fontTip = QStringLiteral("Click the combo box to select the font style.");
    grid->addWidget(label(QStringLiteral("Label7"), QStringLiteral("Font Style:"), fontTip), 3, 3);
    txtFont = new QComboBox;
    txtFont->setObjectName(QStringLiteral("txtFont"));
    txtFont->addItems({QStringLiteral("Sans-serif"), QStringLiteral("Serif")});
    txtFont->setCurrentIndex(-1);
    txtFont->setToolTip(fontTip);
    grid->addWidget(txtFont, 3, 4);
    grid->setColumnMinimumWidth(2, 28);
    grid->setHorizontalSpacing(8);
    return frame;
}

QWidget *MainWindow::buildSoundsFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Sounds"));
    frame->setObjectName(QStringLiteral("Frame3"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(rowLabel(QStringLiteral("Label15"), QStringLiteral("Audio File:"), QString()), 0, 0);
    txtMP3 = lockedBox(QStringLiteral("txtMP3"), QString());
    txtMP3->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; }"));
    grid->addWidget(txtMP3, 0, 1, 1, 2);
    btnAudioFile = dotsButton(QStringLiteral("btnAudioFile"), QString());
    grid->addWidget(btnAudioFile, 0, 3);
    chkLoop = new QCheckBox(QStringLiteral("Loop"));
    chkLoop->setObjectName(QStringLiteral("chkLoop"));
    chkLoop->setChecked(true);
    chkLoop->setEnabled(false);
    chkCover = new QCheckBox(QStringLiteral("Cover Page Only"));
    chkCover->setObjectName(QStringLiteral("chkCover"));
    chkCover->setEnabled(false);
    grid->addWidget(chkLoop, 1, 1);
    grid->addWidget(chkCover, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return frame;
}

QString MainWindow::photoSizeText(int size)
{
    return size == OriginalPhotoSize ? QStringLiteral("Original") : QStringLiteral("%1 pixels").arg(size);
}

// The options of the program's own: the size of the photos' copies, then one check box each,
// named "chk" and the option's name, three to a row.
QWidget *MainWindow::buildOptionsFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Viewers"));
    frame->setObjectName(QStringLiteral("FrameViewers"));
    auto *grid = new QGridLayout(frame);
    const QString sizeTip = QStringLiteral("The long edge, in pixels, of the photos that the pages show: smaller "
                                           "copies load fast and carry none of the photos' metadata. Original "
                                           "copies the photos as they are.");
    auto *sizeLabel = label(QStringLiteral("photoSizeLabel"), QStringLiteral("Photo Si&ze:"), sizeTip);
    photoSizeCombo = new QComboBox;
    photoSizeCombo->setObjectName(QStringLiteral("photoSizeCombo"));
    photoSizeCombo->setToolTip(sizeTip);
    for (const int size : PhotoSizeChoices())
        photoSizeCombo->addItem(photoSizeText(size), size);
    sizeLabel->setBuddy(photoSizeCombo);
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(photoSizeCombo, 0, 1);
    constexpr int PerRow = 3;
    int index = 0;
    for (const DesignOption &option : DesignOptions()) {
        auto *box = new QCheckBox(QString::fromUtf8(option.caption));
        box->setObjectName(QStringLiteral("chk") + QLatin1String(option.name));
        const QString help = QString::fromUtf8(option.help);
        box->setToolTip(help.left(1).toUpper() + help.mid(1) + QLatin1Char('.'));
        optionFields_.push_back({box, option.value});
        grid->addWidget(box, 1 + index / PerRow, index % PerRow);
        ++index;
    }
    grid->setColumnStretch(PerRow, 1);
    return frame;
}

} // namespace lumifolio
