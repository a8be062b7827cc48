/*
 * Drives the main window as a user would, through its named controls, and checks what it stores,
 * asks, refuses and builds. A test queues the answers to the dialogs first and clicks afterwards;
 * the questions asked are recorded in order for the checks that follow. Window, preferences and
 * dialogs are new for each test, while dropping only the window and asking for it again plays a
 * restart over the same store. Builds run on a thread of their own and are awaited through the
 * buildEnded signal, and the files they leave in temporary folders show the outcome.
 */
#include "model/album_plan.h"
#include "model/design_choices.h"
#include "model/path_names.h"
#include "scripted_dialogs.h"
#include "settings/preferences.h"
#include "support/children.h"
#include "support/photo_tree.h"
#include "ui/colour_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/preference_messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>

using namespace lumifolio;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartShowsTheBuiltInDesignAndStoresIt();
    void deletedValueComesBackWithItsDefault();
    void saveAndRestoreDefaults();
    void optionBoxFillsTheRequest_data();
    void optionBoxFillsTheRequest();
    void storeThatCannotBeOpenedTellsEveryValue();
    void damagedStoreIsSetAsideAndToldOf();
    void controlsAsTheUserSeesThem();
    void windowFitsTheScreen();
    void controlsCarryTheirNames();
    void refusalsMoveTheFocus_data();
    void refusalsMoveTheFocus();
    void wholeAlbumFromTheWindowThenNew();
    void declinedQuestionLeavesTheWindow();
    void createAgainInFullWritesEveryFile_data();
    void createAgainInFullWritesEveryFile();
    void rebuildAsksBeforeRemovingFilesOfPhotosGone_data();
    void rebuildAsksBeforeRemovingFilesOfPhotosGone();
    void openForEditCancelledChangesNothing();
    void pickerCancelRules();
    void pickersRememberTheirFolders();
    void firstSaveAlbumAsProposesAlbumHtm();
    void pickersCarryNothingOver();
    void saveAlbumAsMakesAMissingFolder();
    void backgroundImagePicker();
    void soundOptionsFollowTheSoundBox();
    void cancelDuringABuild_data();
    void cancelDuringABuild();
    void closeDuringABuild_data();
    void closeDuringABuild();
    void closedWhileItsBuildAsks();
    void f1OpensTheHelp();
    void openForEditStartsInTheLastAlbumBuilt();
    void firstStartShowsTheWindowUnderTheTip();

private:
    MainWindow &window();
    // The window with the title "Trip", the tree's photos folder and its album's home page
    // picked, ready for Create Album.
    MainWindow &windowReadyFor(const PhotoTree &tree);
    QVariant stored(const QString &name);
    // Triggers Create Album by the action of that name and waits until the window has taken
    // the build's result; false when it did not end in time.
    bool build(MainWindow &w, const char *action = "createAlbumAction");

    // The order of these members matters: the window refers to the preferences and the dialogs,
    // the preferences to the messages, and the messages to the dialogs. Members are destroyed in
    // reverse, so none of them outlives what it refers to.
    QScopedPointer<QTemporaryDir> store_;
    QScopedPointer<ScriptedDialogs> dialogs_;
    QScopedPointer<PreferenceMessages> messages_;
    QScopedPointer<Preferences> preferences_;
    QScopedPointer<MainWindow> window_;
};

namespace {

// An invalid QVariant, the scripted answer of a user who leaves a picker or a colour dialog
// without choosing.
const QVariant Cancel;

// Paths, colours and message answers share one list of QVariant, so the button pressed goes in as
// its number.
QVariant answer(MessageAnswer a)
{
    return int(a);
}

} // namespace

// Runs before each test and also before each row of a data table, so rows share neither a store
// nor dialogs. The window is not made here: a test may want to fill or damage the store first.
void TestMainWindow::init()
{
    QStandardPaths::setTestModeEnabled(true);
    // The window of the test before has to go first, as it holds references to the dialogs and
    // preferences that are replaced below.
    window_.reset();
    store_.reset(new QTemporaryDir);
    dialogs_.reset(new ScriptedDialogs);
    messages_.reset(new PreferenceMessages(*dialogs_));
    preferences_.reset(new Preferences(store_->path(), messages_.get()));
}

// Makes the window on first use, so that it reads the store as the test has prepared it. Later
// calls return the same window; after window_.reset() the next call makes a new one over the same
// preferences, which is how a restart is played.
MainWindow &TestMainWindow::window()
{
    if (!window_)
        window_.reset(new MainWindow(*dialogs_, *preferences_, QCoreApplication::applicationDirPath()));
    return *window_;
}

// The two queued answers are used up by the two clicks, the folder first and the home page second.
// A test that goes on from here therefore sets a new list of answers, and finds its own questions
// behind these two in the record, which is why such tests look at the last ones.
MainWindow &TestMainWindow::windowReadyFor(const PhotoTree &tree)
{
    MainWindow &w = window();
    child<QLineEdit>(w, "albumTitleEdit").setText("Trip");
    dialogs_->answers = {tree.photos(), tree.album() + "/album.htm"};
    child<QPushButton>(w, "photosFolderButton").click();
    child<QPushButton>(w, "homePageButton").click();
    return w;
}

// wait() counts only a signal that arrives after it was called, so buildEnded has to come out of
// the event loop, also for a build refused at once. One emitted inside trigger() would leave this
// waiting for the whole two minutes and return false. The answers must be queued before the call,
// as the dialogs of the build come up during the wait.
bool TestMainWindow::build(MainWindow &w, const char *action)
{
    QSignalSpy ended(&w, &MainWindow::buildEnded);
    child<QAction>(w, action).trigger();
    return ended.wait(120000);
}

// Tries text first and a number second, so the caller need not know the kind: Font comes back as a
// QString, LinkColour as an int. An invalid QVariant means that neither was found.
QVariant TestMainWindow::stored(const QString &name)
{
    if (const std::optional<QString> text = preferences_->text(name))
        return *text;
    const std::optional<qint32> number = preferences_->number(name);
    return number ? QVariant(*number) : QVariant();
}

void TestMainWindow::firstStartShowsTheBuiltInDesignAndStoresIt()
{
    MainWindow &w = window();
    QCOMPARE(child<ColourBox>(w, "backgroundColourBox").colour(), 0xFFFFFFu);
    QCOMPARE(child<ColourBox>(w, "titleColourBox").colour(), 0x000000u);
    QCOMPARE(child<ColourBox>(w, "sectionColourBox").colour(), 0xFFFFFFu);
    QCOMPARE(child<ColourBox>(w, "sectionBackgroundBox").colour(), 0xC08000u);
    QCOMPARE(child<ColourBox>(w, "linkColourBox").colour(), 0x0000FFu);
    QCOMPARE(child<ColourBox>(w, "contentColourBox").colour(), 0x800000u);
    QCOMPARE(child<ColourBox>(w, "contentBackgroundBox").colour(), 0xE0E0E0u);
    QCOMPARE(child<QComboBox>(w, "fontCombo").currentText(), QString("Sans-serif"));
    QVERIFY(child<QLineEdit>(w, "backgroundImageEdit").text().isEmpty());
    QVERIFY(w.tipsAtStartup());
    const QStringList names = {"BackImage",
                               "BackColour",
                               "TitleForeground",
                               "SectionForeground",
                               "SectionBackground",
                               "LinkColour",
                               "ContentForeground",
                               "ContentBackground",
                               "Font",
                               "Tips"};
    // No save action has been triggered: making the window on an empty store must be enough to
    // write these values.
    for (const QString &name : names)
        QVERIFY2(stored(name).isValid(), qPrintable(name));
    // 14737632 is 0xE0E0E0, the colour checked on the content background box above, in the decimal
    // form of the stored number.
    QCOMPARE(stored("ContentBackground").toInt(), 14737632);
    QCOMPARE(stored("Font").toString(), QString("Sans-serif"));
    QVERIFY(dialogs_->asked.isEmpty());
}

// Two values are stored before the window exists and the others are not there. Those present must
// be taken as they are, and one that is absent, here LinkColour, must be shown and written back
// with its default. A window that took a partly filled store for an empty one would lose
// BackColour.
void TestMainWindow::deletedValueComesBackWithItsDefault()
{
    preferences_->setNumber("BackColour", 0x123456);
    preferences_->setNumber("Tips", 0);
    MainWindow &w = window();
    QCOMPARE(child<ColourBox>(w, "backgroundColourBox").colour(), 0x123456u);
    QVERIFY(!w.tipsAtStartup());
    QCOMPARE(child<ColourBox>(w, "linkColourBox").colour(), 0x0000FFu);
    QCOMPARE(stored("LinkColour").toInt(), 0x0000FF);
}

void TestMainWindow::saveAndRestoreDefaults()
{
    MainWindow &w = window();
    dialogs_->answers = {0x00FF00u, 0x0000AAu};
    child<QPushButton>(w, "linkColourButton").click();
    child<QPushButton>(w, "backgroundColourButton").click();
    QCOMPARE(dialogs_->asked.at(0).message.title, QString("Select Link Colour"));
    QCOMPARE(dialogs_->asked.at(0).proposedColour, 0x0000FFu);
    child<QComboBox>(w, "fontCombo").setCurrentText("Serif");
    child<QCheckBox>(w, "thumbnailsCheck").setChecked(true);
    child<QAction>(w, "toolbarSaveDefaultsAction").trigger();
    QCOMPARE(w.statusBar()->currentMessage(), QString("The current settings are saved as the default."));
    // Set after the save so that the last check can tell the two cases apart: a restore that wrote
    // back each default, and not just the design, would turn this 0 into 1.
    preferences_->setNumber("Tips", 0);

    window_.reset();
    MainWindow &again = window();
    QCOMPARE(child<ColourBox>(again, "linkColourBox").colour(), 0x00FF00u);
    QCOMPARE(child<ColourBox>(again, "backgroundColourBox").colour(), 0x0000AAu);
    QCOMPARE(child<QComboBox>(again, "fontCombo").currentText(), QString("Serif"));
    QVERIFY(child<QCheckBox>(again, "thumbnailsCheck").isChecked());
    // An option left alone must come back unticked, which shows that ticking one box and saving
    // does not spill over to another.
    QVERIFY(!child<QCheckBox>(again, "captionsFromPhotosCheck").isChecked());
    QVERIFY(again.currentRequest().design.thumbnails);

    child<QAction>(again, "restoreDefaultsAction").trigger();
    QCOMPARE(again.statusBar()->currentMessage(), QString("The original defaults are restored."));
    QVERIFY(!child<QCheckBox>(again, "thumbnailsCheck").isChecked());
    QCOMPARE(stored("Thumbnails").toInt(), 0);
    QCOMPARE(child<ColourBox>(again, "linkColourBox").colour(), 0x0000FFu);
    QCOMPARE(child<QComboBox>(again, "fontCombo").currentText(), QString("Sans-serif"));
    QCOMPARE(stored("LinkColour").toInt(), 0x0000FF);
    QCOMPARE(stored("Tips").toInt(), 0); // the tips choice is not the design's
}

// A saved design from before an option was known lacks it: the option starts as the built-in
// design has it, on or off, and the box then decides.
void TestMainWindow::optionBoxFillsTheRequest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onAtFirst");
    QTest::newRow("Videos, on by default") << "Videos" << true;
    QTest::newRow("Originals, off by default") << "Originals" << false;
}

void TestMainWindow::optionBoxFillsTheRequest()
{
    QFETCH(QString, name);
    QFETCH(bool, onAtFirst);
    const auto option = std::find_if(designOptions().begin(), designOptions().end(),
                                     [&](const DesignOption &o) { return name == o.name; });
    QVERIFY(option != designOptions().end());
    // One stored value makes this a saved design and not an empty store, while the option of this
    // row stays absent from it.
    preferences_->setNumber("BackColour", 0x123456);
    MainWindow &w = window();
    // The row's name serves twice: as the key in the store and in designOptions, and, with a small
    // first letter and "Check" added, as the name of the box. Videos gives videosCheck, so a new
    // option has to keep to this pattern to be tested here.
    QCheckBox &box = child<QCheckBox>(w, qPrintable(name.left(1).toLower() + name.mid(1) + "Check"));
    QCOMPARE(box.isChecked(), onAtFirst);
    QCOMPARE(w.currentRequest().design.*option->value, onAtFirst);
    QCOMPARE(stored(name), QVariant(onAtFirst ? 1 : 0));
    box.click();
    QCOMPARE(w.currentRequest().design.*option->value, !onAtFirst);
    // value and setting are pointers to members, one into the design and one into the plan, so the
    // same lines serve options kept in different fields. The plan is checked as well because an
    // option could reach the request and still be lost when planAlbum turns it into a plan.
    QCOMPARE(planAlbum(w.currentRequest()).*option->setting, !onAtFirst);
}

void TestMainWindow::storeThatCannotBeOpenedTellsEveryValue()
{
    MainWindow &w = window();
    // Removed only after the window has been made: a window made later would fill the store with
    // the defaults again, and the save below would find nothing wrong.
    QVERIFY(preferences_->removeAll());
    // 1 + 7 + 1 + 5 + 1 = 15. Each value that cannot be saved brings a message of its own and uses
    // up one Ok, so a new saved setting has to raise this number.
    const int savedValues = 15; // background image, seven colours, font, five options, photo size
    dialogs_->answers = QList<QVariant>(savedValues, answer(MessageAnswer::Ok));
    child<QAction>(w, "saveDefaultsAction").trigger();
    QCOMPARE(dialogs_->asked.size(), savedValues);
    for (const ScriptedDialogs::Asked &a : dialogs_->asked) {
        QCOMPARE(a.message.title, QString("ODBC Registry"));
        QVERIFY(a.message.text.startsWith("Error Opening Registry Key Entry:\nKey/Path=SOFTWARE\\Lumifolio\n"));
        QVERIFY(a.message.icon == MessageIcon::Exclamation);
    }
    QVERIFY(!stored("BackColour").isValid());
    QVERIFY2(w.statusBar()->currentMessage().isEmpty(), "a save that failed said it was done");
}

void TestMainWindow::damagedStoreIsSetAsideAndToldOf()
{
    const QString file = store_->path() + "/registry.json";
    // The text breaks off with its objects still open, so it cannot be read as JSON.
    const QByteArray damaged = R"({"HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {)";
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(damaged) == damaged.size());
    written.close();
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    window();
    QCOMPARE(dialogs_->asked.size(), 1);
    const MessageRequest told = dialogs_->asked.first().message;
    QVERIFY2(
        told.text.startsWith("The saved defaults in " + file + " are damaged: ")
            && told.text.contains("\nThe file was moved to " + file + ".broken, and the built-in defaults are used."),
        qPrintable(told.text));
    QVERIFY(told.icon == MessageIcon::Warning);
    QFile kept(file + ".broken");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Compared byte for byte, since the user's file is to be set aside as it was and not written
    // anew.
    QCOMPARE(kept.readAll(), damaged);
    QCOMPARE(stored("Tips"), QVariant(1));
}

// Texts are compared letter for letter, access keys included, so a change of wording in the window
// has to be made here too. Separators are noted as a dash, which checks their places as well.
void TestMainWindow::controlsAsTheUserSeesThem()
{
    MainWindow &w = window();
    QCOMPARE(w.windowTitle(), QString("Lumifolio"));
    QStringList menus;
    for (QAction *menu : w.menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&Actions", "&Settings", "&Help"}));
    QStringList help;
    for (QAction *item : child<QMenu>(w, "helpMenu").actions())
        help << (item->isSeparator() ? "-" : item->text());
    QCOMPARE(help,
             QStringList({"&Help Topics...", "&Quick Tutorial...", "&Tip of the Day...", "-", "A&bout Lumifolio..."}));
    QStringList toolbar;
    for (QAction *button : child<QToolBar>(w, "toolbar").actions())
        toolbar << (button->isSeparator() ? "-" : button->toolTip());
    QCOMPARE(
        toolbar,
        QStringList({"Create album", "Edit Album", "-", "Preview", "-", "Save current settings as default", "Help"}));
    QVERIFY(!child<QMenu>(w, "editMenu").isEnabled() && !child<QAction>(w, "toolbarEditAction").isVisible());
    // Goes through the line edits of the whole window, the one inside the font list among them.
    // Only that one and the album title may be typed into; the others are filled by their pickers,
    // so that a box and the pick behind it cannot drift apart by typing.
    for (QLineEdit *box : w.findChildren<QLineEdit *>())
        QCOMPARE(box->isReadOnly(),
                 box != &child<QLineEdit>(w, "albumTitleEdit") && box->parent() != &child<QComboBox>(w, "fontCombo"));
    QCOMPARE(child<QLabel>(w, "linkColourLabel").toolTip(),
             QString("Click the button on the right to select the  link font colour."));
    QCOMPARE(child<QLineEdit>(w, "backgroundImageEdit").toolTip(),
             QString("The backgound image you want to appear on photo pages. You can leave this blank."));
    const QCheckBox &loop = child<QCheckBox>(w, "loopSoundCheck"), &cover = child<QCheckBox>(w, "coverPageOnlyCheck");
    QVERIFY(!loop.isEnabled() && loop.isChecked() && !cover.isEnabled() && !cover.isChecked());
    QVERIFY(!child<QLabel>(w, "progressLabel").isVisible() && !child<QLineEdit>(w, "currentPhotoEdit").isVisible());
}

// The window opens within the screen's room, whatever the scale (CTest runs this also at
// QT_SCALE_FACTOR=2, where the test screen of 800x600 is 400x300); the boxes scroll, and the
// last of them can be brought into view.
void TestMainWindow::windowFitsTheScreen()
{
    MainWindow &w = window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect room = w.screen()->availableGeometry();
    const auto text = [](const QRect &r) {
        return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    QVERIFY2(room.contains(w.geometry()), qPrintable(text(w.geometry()) + " in " + text(room)));
    auto &scroll = child<QScrollArea>(w, "scrollArea");
    QCheckBox &last = child<QCheckBox>(w, "captionsFromPhotosCheck");
    scroll.ensureWidgetVisible(&last);
    // A box scrolled out of sight still answers true to isVisible; only its visible region is
    // empty, so that is what is checked.
    QVERIFY(!last.visibleRegion().isEmpty());
    // Either there is a way to scroll or the content fits. Content taller than the view with a
    // scroll range of 0 would be cut off with no way to reach the rest.
    QVERIFY(scroll.verticalScrollBar()->maximum() > 0 || scroll.widget()->height() <= scroll.viewport()->height());
    // Where the screen is wide enough, only the height is cut, and the content never scrolls sideways.
    const int barWidth = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With content 600 wide and a scroll bar of 16, the check applies to a room wider than 636; on
    // a narrower screen sideways scrolling is accepted.
    if (room.width() > scroll.widget()->sizeHint().width() + barWidth + 20)
        QCOMPARE(scroll.horizontalScrollBar()->maximum(), 0);
}

// Tests, and anything else outside the window, reach its controls by these names alone.
void TestMainWindow::controlsCarryTheirNames()
{
    const QList<std::pair<const QMetaObject *, QStringList>> controls = {
        {&QToolBar::staticMetaObject, {"toolbar"}},
        {&QAction::staticMetaObject,
         {"toolbarCreateAction", "toolbarEditAction", "toolbarPreviewAction", "toolbarSaveDefaultsAction",
          "toolbarHelpAction", "newAction", "openForEditAction", "exitAction", "editAlbumAction", "createAlbumAction",
          "createAlbumInFullAction", "previewAction", "saveDefaultsAction", "restoreDefaultsAction", "helpTopicsAction",
          "tutorialAction", "tipOfTheDayAction", "aboutAction"}},
        {&QMenu::staticMetaObject, {"fileMenu", "editMenu", "actionsMenu", "settingsMenu", "helpMenu"}},
        {&QLineEdit::staticMetaObject,
         {"albumTitleEdit", "photosFolderEdit", "homePageEdit", "coverPhotoEdit", "backgroundImageEdit", "soundEdit",
          "currentPhotoEdit"}},
        {&QPushButton::staticMetaObject,
         {"photosFolderButton", "homePageButton", "coverPhotoButton", "backgroundImageButton", "soundButton",
          "backgroundColourButton", "titleColourButton", "sectionColourButton", "sectionBackgroundButton",
          "contentColourButton", "contentBackgroundButton", "linkColourButton", "cancelButton"}},
        {&QGroupBox::staticMetaObject, {"pathsFrame", "formatFrame", "soundFrame", "viewersFrame"}},
        {&ColourBox::staticMetaObject,
         {"backgroundColourBox", "titleColourBox", "sectionColourBox", "sectionBackgroundBox", "linkColourBox",
          "contentColourBox", "contentBackgroundBox"}},
        {&QComboBox::staticMetaObject, {"fontCombo", "photoSizeCombo"}},
        {&QCheckBox::staticMetaObject,
         {"loopSoundCheck", "coverPageOnlyCheck", "thumbnailsCheck", "captionsFromPhotosCheck", "originalsCheck",
          "orderByDateCheck", "videosCheck"}},
        {&QLabel::staticMetaObject,
         {"albumTitleLabel", "photosFolderLabel", "homePageLabel", "coverPhotoLabel", "backgroundImageLabel",
          "backgroundColourLabel", "titleColourLabel", "sectionColourLabel", "sectionBackgroundLabel",
          "contentColourLabel", "contentBackgroundLabel", "linkColourLabel", "fontLabel", "soundLabel",
          "photoSizeLabel", "progressLabel", "timeLeftLabel"}},
        {&QProgressBar::staticMetaObject, {"progressBar"}},
        {&QWidget::staticMetaObject, {"progressRow"}},
    };
    MainWindow &w = window();
    for (const auto &[type, names] : controls) {
        for (const QString &name : names) {
            // Searched as plain QObject, with the class tested afterwards, so that a name given
            // twice is caught even when the two objects are of different classes. inherits also
            // accepts subclasses, which lets progressRow be any kind of widget.
            const QList<QObject *> found = w.findChildren<QObject *>(name);
            QVERIFY2(found.size() == 1, qPrintable(name));
            QVERIFY2(found.first()->metaObject()->inherits(type), qPrintable(name));
        }
    }
}

void TestMainWindow::refusalsMoveTheFocus_data()
{
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("photos");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row fills one box more than the row before, and the refusal moves on to the next empty
    // one. This pins the order of the checks: title, photos folder, home page.
    QTest::newRow("nothing filled") << false << false << "Please enter an Album Title"
                                    << "albumTitleEdit";
    QTest::newRow("title only") << true << false << "Please select the Photos folder"
                                << "photosFolderEdit";
    QTest::newRow("no destination") << true << true << "Please select the Save Album As field"
                                    << "homePageEdit";
}

void TestMainWindow::refusalsMoveTheFocus()
{
    QFETCH(bool, title);
    QFETCH(bool, photos);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    MainWindow &w = window();
    w.show();
    // Keyboard focus is given only inside the active window, so the test waits for the window to
    // be active before it sets or reads the focus.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (title)
        child<QLineEdit>(w, "albumTitleEdit").setText("Trip");
    if (photos) {
        dialogs_->answers = {QDir::tempPath()};
        child<QPushButton>(w, "photosFolderButton").click();
    }
    // The focus starts on a button that no row expects, so the last check can hold only if the
    // refusal has moved it.
    child<QPushButton>(w, "photosFolderButton").setFocus();
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    // True although nothing is built: a refusal ends with buildEnded as well.
    QVERIFY(build(w));
    QCOMPARE(dialogs_->messageTexts().last(), message);
    QVERIFY(dialogs_->asked.last().message.icon == MessageIcon::Warning);
    QCOMPARE(dialogs_->asked.last().message.title, QString("Lumifolio"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestMainWindow::wholeAlbumFromTheWindowThenNew()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    const QString cover = tree.addPhoto("cover.jpg");
    const QString sound = tree.addFile("tune.mp3", "ID3");
    MainWindow &w = window();
    w.show();
    child<QLineEdit>(w, "albumTitleEdit").setText("Trip of a lifetime");
    // One answer for each of the four clicks below, in the same order.
    dialogs_->answers = {tree.photos(), tree.album() + "/album.htm", cover, sound};
    child<QPushButton>(w, "photosFolderButton").click();
    child<QPushButton>(w, "homePageButton").click();
    child<QPushButton>(w, "coverPhotoButton").click();
    child<QPushButton>(w, "soundButton").click();
    QCOMPARE(child<QLineEdit>(w, "homePageEdit").text(), tree.album() + "/album.htm");
    QCOMPARE(folderBeforeLastSeparator(w.picked().homePagePath), tree.album());

    const QLabel &label = child<QLabel>(w, "progressLabel");
    const QLineEdit &processing = child<QLineEdit>(w, "currentPhotoEdit");
    bool progressHiddenAtTheEnd = false, closedDuringTheBuild = true;
    // Called while a message is up. Closing the window from here brings a second message over the
    // first, and so a second call of this function; its text does not begin with the completion
    // words, so that call returns at once and the nesting ends there.
    dialogs_->onShow = [&](const ScriptedDialogs::Asked &a) {
        if (!a.message.text.startsWith("The album has been created"))
            return;
        // The work is done and says no more, but the build is not over until the message is read.
        progressHiddenAtTheEnd =
            !label.isVisible() && label.text().isEmpty() && !processing.isVisible() && !w.menuBar()->isEnabled();
        closedDuringTheBuild = w.close(); // asked about, and No keeps the window
    };
    // The inner question is answered first: No goes to the question about closing, and Ok then
    // goes to the completion message beneath it.
    dialogs_->answers = {answer(MessageAnswer::No), answer(MessageAnswer::Ok)};
    QVERIFY(build(w, "toolbarCreateAction"));
    // Messages are recorded when they appear, not when they are answered, so the completion
    // message stands before the question that was asked on top of it.
    const QStringList lastTwo = dialogs_->messageTexts().mid(dialogs_->messageTexts().size() - 2);
    QCOMPARE(lastTwo,
             QStringList({"The album has been created in " + tree.album(),
                          "An album is being built. Do you want to stop it and close Lumifolio?"}));
    QVERIFY(progressHiddenAtTheEnd);
    QVERIFY(!closedDuringTheBuild && w.isVisible());
    QVERIFY(readText(tree.album() + "/album.htm").contains("Trip of a lifetime")); // taken from its box
    QVERIFY(!label.isVisible() && !processing.isVisible() && w.menuBar()->isEnabled());
    QVERIFY(child<QMenu>(w, "editMenu").isEnabled() && child<QAction>(w, "toolbarEditAction").isVisible());
    QVERIFY(readText(tree.album() + "/album.htm").contains(R"(src=".\Photos\cover.jpg")"));
    QVERIFY(readText(tree.album() + "/Pages/a.htm").contains("<embed src="));

    // The finished build has made editing available; New has to take that back along with the
    // picks, and the sound options are disabled again because the sound box is empty.
    child<QAction>(w, "newAction").trigger();
    QVERIFY(!child<QMenu>(w, "editMenu").isEnabled() && !child<QAction>(w, "toolbarEditAction").isVisible());
    for (const char *box : {"albumTitleEdit", "photosFolderEdit", "homePageEdit", "coverPhotoEdit", "soundEdit"})
        QVERIFY2(child<QLineEdit>(w, box).text().isEmpty(), box);
    QVERIFY(!child<QCheckBox>(w, "loopSoundCheck").isEnabled()
            && !child<QCheckBox>(w, "coverPageOnlyCheck").isEnabled());
    QVERIFY(w.picked().homePagePath.isEmpty() && w.picked().coverPhotoPath.isEmpty() && w.picked().soundPath.isEmpty());
    QCOMPARE(w.picked().photosFolder, tree.photos()); // kept, though its box is empty
}

void TestMainWindow::declinedQuestionLeavesTheWindow()
{
    PhotoTree tree;
    // Puts a file into the album folder, which is what brings up the question. After No the folder
    // must still hold this one file and nothing else.
    tree.addFile("album/old.htm");
    MainWindow &w = windowReadyFor(tree);
    dialogs_->answers = {answer(MessageAnswer::No)};
    QVERIFY(build(w));
    QVERIFY(dialogs_->asked.last().message.buttons == MessageButtons::YesNo);
    QVERIFY(dialogs_->asked.last().message.text.startsWith("The Album Folder is not empty."));
    QVERIFY(!child<QMenu>(w, "editMenu").isEnabled());
    QCOMPARE(QDir(tree.album()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"old.htm"});
}

void TestMainWindow::createAgainInFullWritesEveryFile_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("Create Album keeps an unchanged copy") << false;
    QTest::newRow("Create Album Again in Full writes it again") << true;
}

void TestMainWindow::createAgainInFullWritesEveryFile()
{
    QFETCH(bool, full);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    MainWindow &w = windowReadyFor(tree);
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    QVERIFY(build(w));
    const QString copy = tree.album() + "/Photos/a.jpg";
    // The inode tells a copy that was written as a new file from one that was left alone; contents
    // and size could not, as both are equal. A copy overwritten in place would keep its inode and
    // count as unchanged. 0 stands for a file that could not be read, which the check on the first
    // reading rules out.
    const auto inode = [](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    };
    const quint64 before = inode(copy);
    QVERIFY(before != 0);

    // The second build finds its folder filled by the first, so the question about the folder
    // comes before the completion message.
    dialogs_->answers = {answer(MessageAnswer::Yes), answer(MessageAnswer::Ok)};
    QVERIFY(build(w, full ? "createAlbumInFullAction" : "createAlbumAction"));
    QVERIFY(dialogs_->messageTexts().last().startsWith("The album has been created in " + tree.album()));
    QCOMPARE(inode(copy) != before, full);
}

void TestMainWindow::rebuildAsksBeforeRemovingFilesOfPhotosGone_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("Yes removes them") << true;
    QTest::newRow("No keeps them") << false;
}

void TestMainWindow::rebuildAsksBeforeRemovingFilesOfPhotosGone()
{
    QFETCH(bool, removed);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString gone = tree.addPhoto("Trip/gone.jpg");
    MainWindow &w = windowReadyFor(tree);
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    QVERIFY(build(w));
    QVERIFY(QFile::exists(tree.album() + "/Pages/gone.htm"));

    QFile::remove(gone);
    // Three messages in this order: the folder is not empty, the files of photos gone, the album
    // is created. The question that matters here is thus the last but one, which is how it is
    // picked out below.
    dialogs_->answers = {answer(MessageAnswer::Yes), answer(removed ? MessageAnswer::Yes : MessageAnswer::No),
                         answer(MessageAnswer::Ok)};
    QVERIFY(build(w));
    const ScriptedDialogs::Asked &question = dialogs_->asked.at(dialogs_->asked.size() - 2);
    // One photo gone gives 3 files: its page gone.htm, its second page gone$H.htm and its copy
    // gone.jpg. The loop below checks these same three, and a.htm must stay whatever the answer.
    QCOMPARE(question.message.text,
             QString("3 pages and photo copies of photos no longer in the Photos Folder are "
                     "still in the album.\nDo you want to remove them?"));
    QVERIFY(question.message.buttons == MessageButtons::YesNo);
    for (const QString &file : QStringList{"/Pages/gone.htm", "/Pages/gone$H.htm", "/Photos/gone.jpg"})
        QCOMPARE(QFile::exists(tree.album() + file), !removed);
    QVERIFY(QFile::exists(tree.album() + "/Pages/a.htm"));
    QVERIFY(dialogs_->messageTexts().last().startsWith("The album has been created in " + tree.album()));
}

void TestMainWindow::openForEditCancelledChangesNothing()
{
    QTemporaryDir trip;
    const QString home = trip.path() + "/album.htm";
    MainWindow &w = window();
    dialogs_->answers = {home, Cancel};
    child<QPushButton>(w, "homePageButton").click();
    // No build has run, so editing is switched on by hand; otherwise the last check could not show
    // that a cancelled dialog leaves it on.
    w.setEditingAvailable(true);
    child<QAction>(w, "openForEditAction").trigger();
    const FileRequest &asked = dialogs_->asked.last().file;
    QCOMPARE(asked.title, QString("Open Album"));
    QCOMPARE(asked.filter, QString("HTML Files|*.htm;*.html"));
    QVERIFY(asked.fileName.isEmpty() && asked.fileMustExist && !asked.save);
    QCOMPARE(w.picked().homePagePath, home);
    QVERIFY(child<QMenu>(w, "editMenu").isEnabled());
}

void TestMainWindow::pickerCancelRules()
{
    QTemporaryDir albums;
    MainWindow &w = window();
    // Three choices and then four cancels, used up in the order of the clicks. Cancelling empties
    // the cover photo, which is optional, but keeps the photos folder, the home page and the
    // colour. The home page lies in a folder that exists, because one that does not would bring an
    // extra question and shift the answers.
    dialogs_->answers = {"/photos", albums.path() + "/a.htm", "/photos/cover.jpg", Cancel, Cancel, Cancel, Cancel};
    child<QPushButton>(w, "photosFolderButton").click();
    child<QPushButton>(w, "homePageButton").click();
    child<QPushButton>(w, "coverPhotoButton").click();
    QCOMPARE(child<QLineEdit>(w, "coverPhotoEdit").text(), QString("/photos/cover.jpg"));
    QCOMPARE(nameAfterLastSeparator(w.picked().coverPhotoPath), QString("cover.jpg"));
    child<QPushButton>(w, "coverPhotoButton").click(); // cancelled: no cover photo
    QVERIFY(child<QLineEdit>(w, "coverPhotoEdit").text().isEmpty() && w.picked().coverPhotoPath.isEmpty());
    child<QPushButton>(w, "photosFolderButton").click(); // cancelled: kept
    child<QPushButton>(w, "homePageButton").click();
    QCOMPARE(child<QLineEdit>(w, "photosFolderEdit").text(), QString("/photos"));
    QCOMPARE(w.picked().homePagePath, albums.path() + "/a.htm");
    QCOMPARE(folderBeforeLastSeparator(w.picked().homePagePath), albums.path());
    child<QPushButton>(w, "sectionBackgroundButton").click(); // cancelled: colour kept
    QCOMPARE(child<ColourBox>(w, "sectionBackgroundBox").colour(), 0xC08000u);
    QCOMPARE(dialogs_->asked.last().message.title, QString("Select Section Background Colour"));
    QCOMPARE(dialogs_->asked.at(0).prompt, QString("Select the images folder"));
}

// Each picker opens where the user last was for its kind, also after a restart; the cover
// picker in the photos folder chosen.
void TestMainWindow::pickersRememberTheirFolders()
{
    PhotoTree tree;
    const QString photos = tree.photos(), albums = tree.root() + "/albums", music = tree.root() + "/music",
                  themes = tree.root() + "/themes";
    for (const QString &folder : {photos, albums, music, themes})
        QVERIFY(QDir().mkpath(folder));
    MainWindow &w = window();
    dialogs_->answers = {photos, albums + "/a.htm", music + "/tune.mp3", themes + "/sky.gif"};
    child<QPushButton>(w, "photosFolderButton").click();
    child<QPushButton>(w, "homePageButton").click();
    child<QPushButton>(w, "soundButton").click();
    child<QPushButton>(w, "backgroundImageButton").click();
    QCOMPARE(dialogs_->asked.at(0).file.initialFolder, QString()); // nothing remembered yet: home
    QCOMPARE(dialogs_->asked.at(3).file.initialFolder, QCoreApplication::applicationDirPath() + "/Themes/");

    window_.reset();
    // Cleared so that the record holds only the pickers of the new window, in the order of the
    // loop below.
    dialogs_->asked.clear();
    MainWindow &again = window();
    dialogs_->answers = {Cancel, Cancel, Cancel, Cancel, Cancel};
    for (const char *picker :
         {"photosFolderButton", "homePageButton", "soundButton", "backgroundImageButton", "coverPhotoButton"})
        child<QPushButton>(again, picker).click();
    QStringList started;
    QList<bool> previewed;
    for (const ScriptedDialogs::Asked &asked : dialogs_->asked) {
        started << asked.file.initialFolder;
        previewed << asked.file.previewPictures;
    }
    // The cover picker starts in the home folder here: the new window remembers where the photos
    // picker was, but no photos folder has been chosen in it yet. Once one is chosen below, the
    // cover picker starts there.
    QCOMPARE(started, QStringList({photos, albums, music, themes, QDir::homePath()}));
    QCOMPARE(previewed, QList<bool>({false, false, false, true, true})); // the background's and the cover's

    dialogs_->answers = {photos, Cancel};
    child<QPushButton>(again, "photosFolderButton").click();
    child<QPushButton>(again, "coverPhotoButton").click();
    QCOMPARE(dialogs_->asked.last().file.initialFolder, photos);
}

void TestMainWindow::firstSaveAlbumAsProposesAlbumHtm()
{
    QTemporaryDir trip;
    const QString home = trip.path() + "/index.htm";
    MainWindow &w = window();
    dialogs_->answers = {home, home};
    child<QPushButton>(w, "homePageButton").click();
    QCOMPARE(dialogs_->asked.at(0).file.fileName, QString("album.htm"));
    QCOMPARE(dialogs_->asked.at(0).file.defaultExtension, QString("htm"));
    QVERIFY(dialogs_->asked.at(0).file.save);
    child<QPushButton>(w, "homePageButton").click();
    // album.htm is only the first proposal; from then on the full path chosen before is proposed,
    // whatever its name.
    QCOMPARE(dialogs_->asked.at(1).file.fileName, home);
    QCOMPARE(nameAfterLastSeparator(w.picked().homePagePath), QString("index.htm"));
}

// Each picker asks afresh: what one picker proposed or required does not reach the next.
void TestMainWindow::pickersCarryNothingOver()
{
    MainWindow &w = window();
    dialogs_->answers = {"/photos/cover.jpg", Cancel, Cancel, Cancel};
    // The order is what makes a leak visible. The cover picker requires an existing file and
    // yields a name, so the two pickers after it would show either one if it were carried over.
    // The cover picker then comes again and must still propose its own last choice.
    for (const char *picker : {"coverPhotoButton", "homePageButton", "backgroundImageButton", "coverPhotoButton"})
        child<QPushButton>(w, picker).click();
    QCOMPARE(dialogs_->asked.at(1).file.fileName, QString("album.htm"));
    QVERIFY(!dialogs_->asked.at(2).file.fileMustExist);
    QVERIFY(dialogs_->asked.at(3).file.fileMustExist);
    QCOMPARE(dialogs_->asked.at(3).file.fileName, QString("/photos/cover.jpg"));
}

// A home page chosen in a folder that does not exist: made when the user says Yes; otherwise,
// or when it cannot be made, the choice is not taken.
void TestMainWindow::saveAlbumAsMakesAMissingFolder()
{
    QTemporaryDir root;
    // The folder to be made is two levels deep, so the one in between has to be created with it.
    const QString made = root.path() + "/Noël/2026", declined = root.path() + "/Zoë";
    QVERIFY(QFile(root.path() + "/plain").open(QIODevice::WriteOnly));
    const QString impossible = root.path() + "/plain/Straße"; // below a file: not even root can make it
    MainWindow &w = window();
    const QLineEdit &box = child<QLineEdit>(w, "homePageEdit");
    // Seven answers for three clicks. The declined folder takes a path and No, the impossible one
    // a path, Yes and the Ok of the failure message, the last one a path and Yes. Counted from 0,
    // the first question is therefore number 1 in the record and the failure message number 4.
    dialogs_->answers = {declined + "/a.htm",     int(MessageAnswer::No), impossible + "/a.htm",
                         int(MessageAnswer::Yes), int(MessageAnswer::Ok), made + "/album.htm",
                         int(MessageAnswer::Yes)};
    for (int pick = 0; pick < 3; ++pick)
        child<QPushButton>(w, "homePageButton").click();
    QVERIFY(dialogs_->answers.isEmpty());
    QCOMPARE(dialogs_->asked.at(1).message.text,
             "The folder " + declined + " does not exist.\nDo you want to create it?");
    QCOMPARE(dialogs_->asked.at(4).message.text, "The folder " + impossible + " can't be created.");
    QVERIFY(!QFileInfo::exists(declined));
    QVERIFY(QFileInfo(made).isDir());
    QCOMPARE(box.text(), made + "/album.htm");
    QCOMPARE(folderBeforeLastSeparator(w.picked().homePagePath), made);
}

void TestMainWindow::backgroundImagePicker()
{
    MainWindow &w = window();
    const QString themes = QCoreApplication::applicationDirPath() + "/Themes/";
    dialogs_->answers = {themes + "paper.gif", "/images/STONE.GIF", themes + "paper.gif", Cancel};
    QPushButton &pick = child<QPushButton>(w, "backgroundImageButton");
    const QLineEdit &box = child<QLineEdit>(w, "backgroundImageEdit");
    pick.click();
    QCOMPARE(dialogs_->asked.at(0).file.initialFolder, themes);
    QCOMPARE(dialogs_->asked.at(0).file.filter, QString("GIF Files|*.gif"));
    QCOMPARE(box.text(), themes + "paper.gif");
    pick.click(); // upper-case GIF is not taken
    QVERIFY(box.text().isEmpty() && w.picked().design.backImage.isEmpty());
    // Fills the box again after the refusal, so that the cancelled pick that follows has something
    // to clear.
    pick.click();
    pick.click(); // cancelled: no background image
    QVERIFY(box.text().isEmpty());
}

void TestMainWindow::soundOptionsFollowTheSoundBox()
{
    MainWindow &w = window();
    QPushButton &pick = child<QPushButton>(w, "soundButton");
    QCheckBox &loop = child<QCheckBox>(w, "loopSoundCheck"), &cover = child<QCheckBox>(w, "coverPageOnlyCheck");
    dialogs_->answers = {"/music/tune.mp3", Cancel};
    pick.click();
    const FileRequest &asked = dialogs_->asked.at(0).file;
    QCOMPARE(asked.filter, QString("Sound Files|*.mp3 *.wav *.ogg *.mid *.midi|MP3 Files|*.mp3|WAV Files|*.wav"));
    QCOMPARE(asked.filterIndex, 1);
    QVERIFY(loop.isEnabled() && cover.isEnabled());
    // Both ticks are turned away from the state they start in, loop on and cover page off. Without
    // that, ticks that were kept could not be told from ticks that were set back.
    loop.setChecked(false);
    cover.setChecked(true);
    pick.click();
    QVERIFY(!loop.isEnabled() && !cover.isEnabled());
    QVERIFY(!loop.isChecked() && cover.isChecked()); // ticks kept
    QVERIFY(w.picked().soundPath.isEmpty() && child<QLineEdit>(w, "soundEdit").text().isEmpty());
}

void TestMainWindow::cancelDuringABuild_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel clicked") << false;
    QTest::newRow("Esc pressed") << true;
}

// Pressed from a timer of the window's thread, as soon as the copies show: the window must
// serve its events while it builds, and Cancel alone must be there to take the input.
void TestMainWindow::cancelDuringABuild()
{
    QFETCH(bool, escape);
    constexpr int Photos = 10000; // a second or more of work after the press
    PhotoTree tree;
    tree.addManyPhotos(Photos);
    MainWindow &w = windowReadyFor(tree);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    const QWidget &progressRow = child<QWidget>(w, "progressRow");
    QPushButton &cancel = child<QPushButton>(w, "cancelButton");
    const QLineEdit &title = child<QLineEdit>(w, "albumTitleEdit");
    QString stageShown;
    bool othersDisabled = false;
    QTimer watch;
    // Runs in the window's thread while build() waits in the event loop, and does nothing until
    // both the copying stage and a photo's path are on show.
    connect(&watch, &QTimer::timeout, [&] {
        const QString stage = child<QLabel>(w, "progressLabel").text();
        if (!stage.startsWith("Copying photos ")
            || !child<QLineEdit>(w, "currentPhotoEdit").text().startsWith(tree.photos()))
            return;
        // Stopped before the key or the click is sent, so that no later tick can press a second
        // time.
        watch.stop();
        stageShown = stage;
        othersDisabled = !title.isEnabled() && !child<QPushButton>(w, "photosFolderButton").isEnabled()
            && !child<QToolBar>(w, "toolbar").isEnabled();
        // Esc goes to the window as a whole and the click to the button itself; both must end the
        // build in the same way.
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(&cancel, Qt::LeftButton);
    });
    watch.start(5);
    // Every message of the build is shown by the window's thread, not the build's.
    bool dialogsOnTheWindowsThread = true;
    // Stays in place for both builds below. The flag can only change from true to false, so a
    // single message from another thread is remembered until the check at the end.
    dialogs_->onShow = [&](const ScriptedDialogs::Asked &) {
        dialogsOnTheWindowsThread = dialogsOnTheWindowsThread && QThread::currentThread() == w.thread();
    };
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    QVERIFY(build(w, "toolbarCreateAction"));
    QVERIFY2(QRegularExpression(QString("^Copying photos \\d+ of %1$").arg(Photos)).match(stageShown).hasMatch(),
             qPrintable(stageShown));
    QVERIFY(othersDisabled);
    QCOMPARE(dialogs_->messageTexts().last(), QString("The album was not finished."));
    QVERIFY(dialogs_->asked.last().message.icon == MessageIcon::Warning);
    QVERIFY(!progressRow.isVisible() && !cancel.isVisible() && !child<QLabel>(w, "progressLabel").isVisible());
    QVERIFY(w.menuBar()->isEnabled() && title.isEnabled() && !child<QMenu>(w, "editMenu").isEnabled());
    // Fewer copies than photos show that the work was cut short, and not merely reported as
    // unfinished.
    QVERIFY(QDir(tree.album() + "/Photos").entryList(QDir::Files).size() < Photos);

    // The copies left by the stopped build make the folder non-empty, hence the Yes. The second
    // build must then complete the album: 10000 copies in Photos and two pages for each photo,
    // 20000 files in Pages.
    dialogs_->answers = {answer(MessageAnswer::Yes), answer(MessageAnswer::Ok)};
    QVERIFY(build(w, "toolbarCreateAction"));
    QCOMPARE(dialogs_->messageTexts().last(), "The album has been created in " + tree.album());
    QVERIFY(dialogs_->asked.at(dialogs_->asked.size() - 2).message.text.startsWith("The Album Folder is not empty."));
    QVERIFY(dialogsOnTheWindowsThread);
    QCOMPARE(QDir(tree.album() + "/Photos").entryList(QDir::Files).size(), Photos);
    QCOMPARE(QDir(tree.album() + "/Pages").entryList(QDir::Files).size(), 2 * Photos);
    QVERIFY(QFileInfo::exists(tree.album() + "/autorun.inf"));
    QVERIFY(!progressRow.isVisible() && child<QMenu>(w, "editMenu").isEnabled());
}

void TestMainWindow::closeDuringABuild_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("Yes stops the build and closes") << true;
    QTest::newRow("No builds on") << false;
}

void TestMainWindow::closeDuringABuild()
{
    QFETCH(bool, stop);
    constexpr int Photos = 5000;
    PhotoTree tree;
    tree.addManyPhotos(Photos);
    MainWindow &w = windowReadyFor(tree);
    w.show();
    // build() is not used here because it would wait for the end, while this test has to act in
    // the middle. The macro below keeps serving events until the copying shows.
    QSignalSpy ended(&w, &MainWindow::buildEnded);
    child<QAction>(w, "createAlbumAction").trigger();
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(w, "progressLabel").text().startsWith("Copying photos "), 60000);

    dialogs_->answers = {answer(stop ? MessageAnswer::Yes : MessageAnswer::No)};
    if (!stop)
        dialogs_->answers << answer(MessageAnswer::Ok); // the completion message
    // Refused whatever the answer: after Yes the window waits for the build to stop and goes only
    // then, after No it simply stays.
    QVERIFY(!w.close());
    const ScriptedDialogs::Asked &question = dialogs_->asked.last();
    QCOMPARE(question.message.text, QString("An album is being built. Do you want to stop it and close Lumifolio?"));
    QVERIFY(question.message.buttons == MessageButtons::YesNo);
    QVERIFY(w.isVisible() && w.buildRunning()); // until the build has stopped
    QVERIFY(ended.wait(120000));
    QCOMPARE(w.isVisible(), !stop);
    QCOMPARE(QDir(tree.album() + "/Photos").entryList(QDir::Files).size() < Photos, stop);
    // Stopped on the user's word, the build tells nothing more; else it ends as any other.
    QCOMPARE(dialogs_->messageTexts().size(), stop ? 1 : 2);
    QVERIFY(dialogs_->answers.isEmpty());
}

// The window goes while its build waits for the answer to a question (whether to build into a
// folder that is not empty): the build is answered No without a word, and the window goes at once.
void TestMainWindow::closedWhileItsBuildAsks()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addFile("album/notes.txt", "mine");
    MainWindow &w = windowReadyFor(tree);
    child<QAction>(w, "createAlbumAction").trigger();
    // The test runs no event loop between the trigger and the reset, so the question cannot be
    // shown; the sleep only gives the build's thread time to reach it.
    QThread::msleep(300); // the question posted meanwhile, the window not yet asked
    // The window has to answer the waiting build before it waits for the build's thread to end.
    // Otherwise each would wait for the other and the test would hang here.
    window_.reset();
    QVERIFY(dialogs_->messageTexts().isEmpty());
    QCOMPARE(readText(tree.album() + "/notes.txt"), QString("mine"));
    QVERIFY(!QFileInfo::exists(tree.album() + "/album.htm"));
}

void TestMainWindow::f1OpensTheHelp()
{
    MainWindow &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    // Looked for among the window's children, so the main window must be the owner of the help
    // window.
    const auto *help = w.findChild<HelpWindow *>();
    QVERIFY(help && help->isVisible());
}

// Built, then opened again after a restart: the open dialog starts in the album's folder.
void TestMainWindow::openForEditStartsInTheLastAlbumBuilt()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    MainWindow &w = windowReadyFor(tree);
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    QVERIFY(build(w));
    QVERIFY(dialogs_->messageTexts().last().startsWith("The album has been created"));

    window_.reset();
    // Cancelled at once: what counts is only the folder the new window asks the dialog to start
    // in. The record was not cleared, so the question is read from its end.
    dialogs_->answers = {Cancel};
    child<QAction>(window(), "openForEditAction").trigger();
    QCOMPARE(dialogs_->asked.last().file.initialFolder, tree.album());
}

// The tip of the day comes over the window, which is already there behind it.
void TestMainWindow::firstStartShowsTheWindowUnderTheTip()
{
    MainWindow &w = window();
    QVERIFY(w.tipsAtStartup());
    bool windowUnderTheTip = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *tip = QApplication::activeModalWidget()) {
            windowUnderTheTip = w.isVisible() && tip->parentWidget() == &w;
            tip->close();
            watch.stop();
        }
    });
    // Started before showAtStartup, because a modal tip may hold that call until it is closed. The
    // timer goes on firing in the tip's own event loop, looks at the window behind it and closes
    // the tip.
    watch.start(10);
    w.showAtStartup();
    // The timer stops only after it has found a tip, so this also covers a tip that comes up after
    // showAtStartup has returned. If none appears, the wait runs out and the test fails.
    QTRY_VERIFY(!watch.isActive());
    QVERIFY(windowUnderTheTip);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
