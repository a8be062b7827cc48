// The main window's controls: the form (main_window.ui) lays them out; here is what a form
// cannot hold: pictures from the program's folder, widths that follow the language's words,
// the lists and options of the design's tables, and the colour rows' pickers.

#include "ui/main_window.h"

#include "dialogs/toolbar_icon.h"
#include "ui/colour_box.h"
#include "ui_main_window.h"

#include <QCoreApplication>
#include <QStyle>

#include <algorithm>

namespace lumifolio {

void MainWindow::setUpControls()
{
    ui_->setupUi(this);
    nameSeparators();
    setToolbarPictures();
    lineUpRowLabels();
    setUpColourRows();
    setUpOptions();
    setUpProgressRow();
}

QSize MainWindow::designSize() const
{
    // The whole form unscrolled, with the menu and tool bars above it.
    const QScrollArea *scroll = ui_->scrollArea;
    return QSize(qMax(sizeHint().width(), scroll->widget()->sizeHint().width()),
                 sizeHint().height() - scroll->sizeHint().height() + scroll->widget()->sizeHint().height());
}

// A form adds its separators without names.
void MainWindow::nameSeparators()
{
    for (const auto &[menu, name] :
         {std::pair{ui_->fileMenu, "fileMenuSeparator"}, {ui_->helpMenu, "helpMenuSeparator"}}) {
        for (QAction *item : menu->actions()) {
            if (item->isSeparator())
                item->setObjectName(QLatin1String(name));
        }
    }
}

void MainWindow::setToolbarPictures()
{
    const QString iconFolder = programFolder_ + QStringLiteral("/icons");
    const struct {
        QAction *action;
        const char *file;
        QStyle::StandardPixmap fallback;
    } pictures[] = {
        {ui_->toolbarCreateAction, "create.png", QStyle::SP_FileDialogNewFolder},
        {ui_->toolbarEditAction, "edit.png", QStyle::SP_FileDialogDetailedView},
        {ui_->toolbarPreviewAction, "preview.png", QStyle::SP_FileDialogContentsView},
        {ui_->toolbarSaveDefaultsAction, "savedefaults.png", QStyle::SP_DialogSaveButton},
        {ui_->toolbarHelpAction, "help.png", QStyle::SP_DialogHelpButton},
    };
    for (const auto &picture : pictures)
        picture.action->setIcon(toolbarIcon(iconFolder, QLatin1String(picture.file), picture.fallback));
}

// Labels before the long path boxes share one width, so the boxes line up from frame to frame:
// 112 pixels, or the widest label's where a language has longer words.
void MainWindow::lineUpRowLabels()
{
    const QList<QLabel *> labels = {ui_->albumTitleLabel, ui_->photosFolderLabel,    ui_->homePageLabel,
                                    ui_->coverPhotoLabel, ui_->backgroundImageLabel, ui_->soundLabel};
    int width = 112;
    for (const QLabel *l : labels)
        width = std::max(width, l->sizeHint().width());
    for (QLabel *l : labels)
        l->setFixedWidth(width);
}

// Each colour box with its "..." button, which asks for a colour under the row's title; Space
// or Enter in the box clicks the button.
void MainWindow::setUpColourRows()
{
    const struct {
        ColourBox *box;
        QPushButton *button;
        const char *title;
        quint32 DesignChoices::*value;
    } rows[] = {
        {ui_->backgroundColourBox, ui_->backgroundColourButton, QT_TR_NOOP("Select Background Colour"),
         &DesignChoices::backColour},
        {ui_->titleColourBox, ui_->titleColourButton, QT_TR_NOOP("Select Title Foreground Colour"),
         &DesignChoices::titleForeground},
        {ui_->sectionColourBox, ui_->sectionColourButton, QT_TR_NOOP("Select Section Foreground Colour"),
         &DesignChoices::sectionForeground},
        {ui_->sectionBackgroundBox, ui_->sectionBackgroundButton, QT_TR_NOOP("Select Section Background Colour"),
         &DesignChoices::sectionBackground},
        {ui_->contentColourBox, ui_->contentColourButton, QT_TR_NOOP("Select Content Foreground Colour"),
         &DesignChoices::contentForeground},
        {ui_->contentBackgroundBox, ui_->contentBackgroundButton, QT_TR_NOOP("Select Content Background Colour"),
         &DesignChoices::contentBackground},
        {ui_->linkColourBox, ui_->linkColourButton, QT_TR_NOOP("Select Link Colour"), &DesignChoices::linkColour},
    };
    for (const auto &row : rows) {
        colourFields_.push_back({row.box, row.value});
        ColourBox *box = row.box;
        const QString title = tr(row.title);
        connect(row.button, &QPushButton::clicked, this, [this, box, title] { pickColour(box, title); });
        connect(box, &ColourBox::activated, row.button, &QPushButton::click);
    }
}

QString MainWindow::photoSizeText(int size)
{
    return size == OriginalPhotoSize ? tr("Original") : tr("%1 pixels").arg(size);
}

// The sizes of the photos' copies, then one check box for each of the design's options, named
// for it ("captionsFromPhotosCheck"), three to a row: both lists come from the design's tables,
// which the command line and the saved defaults share.
void MainWindow::setUpOptions()
{
    for (const int size : photoSizeChoices())
        ui_->photoSizeCombo->addItem(photoSizeText(size), size);
    constexpr int PerRow = 3;
    int index = 0;
    QWidget *before = ui_->photoSizeCombo;
    for (const DesignOption &option : designOptions()) {
        auto *box = new QCheckBox(QCoreApplication::translate("DesignOption", option.caption));
        const QString name = QLatin1String(option.name);
        box->setObjectName(name.left(1).toLower() + name.mid(1) + QStringLiteral("Check"));
        const QString help = QCoreApplication::translate("DesignOption", option.help);
        box->setToolTip(help.left(1).toUpper() + help.mid(1) + QLatin1Char('.'));
        optionFields_.push_back({box, option.value});
        ui_->viewersGrid->addWidget(box, 1 + index / PerRow, index % PerRow);
        // Made after the form's controls, it would come last to Tab: it takes its place in the frame.
        setTabOrder(before, box);
        before = box;
        ++index;
    }
}

// Shown only while a build runs; it keeps its room while hidden, so the window never changes size.
void MainWindow::setUpProgressRow()
{
    // The stage with its count; room for a large tree's, so that the row stays still.
    ui_->progressLabel->setMinimumWidth(
        QFontMetrics(ui_->progressLabel->font()).horizontalAdvance(tr("Reading the photos 88888 of 88888")));
    // The widest the time left is worded, so the row stays still.
    ui_->timeLeftLabel->setFixedWidth(
        QFontMetrics(ui_->timeLeftLabel->font()).horizontalAdvance(tr("about 12 h 55 min left")));
    // Set here, not in the form: a button's text, which the form sets after its properties,
    // replaces the shortcut with the text's access key.
    ui_->cancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
    QSizePolicy policy = ui_->progressRow->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui_->progressRow->setSizePolicy(policy);
    ui_->progressRow->hide();
}

} // namespace lumifolio
