#include "scripted_dialogs.h"
#include "settings/registry.h"
#include "settings/saved_defaults.h"
#include "support/children.h"
#include "support/photo_tree.h"
#include "ui/colour_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/registry_messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <QToolBar>
#include <QtTest>

#include <sys/stat.h>

using namespace lumifolio;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartShowsTheBuiltInDesignAndStoresIt();
    void deletedValueComesBackWithItsDefault();
    void saveAndRestoreDefaults();
    void storeThatCannotBeOpenedTellsEveryValue();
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
    void saveAlbumAsMakesAMissingFolder();
    void backgroundImagePicker();
    void soundOptionsFollowTheSoundBox();
    void cancelDuringABuild_data();
    void cancelDuringABuild();
    void f1OpensTheHelp();
    void openForEditStartsInTheLastAlbumBuilt();
    void firstStartShowsTheWindowUnderTheTip();

private:
    MainWindow &window();
    // The window with the title "Trip", the tree's photos folder and its album's home page
    // picked, ready for Create Album.
    MainWindow &windowReadyFor(const PhotoTree &tree);
    QVariant stored(const QString &name);

    QScopedPointer<QTemporaryDir> store_;
    QScopedPointer<ScriptedDialogs> dialogs_;
    QScopedPointer<RegistryMessages> messages_;
    QScopedPointer<Registry> registry_;
    QScopedPointer<MainWindow> window_;
};

namespace {

const QVariant Cancel;

QVariant answer(MessageAnswer a)
{
    return int(a);
}

} // namespace

void TestMainWindow::init()
{
    QStandardPaths::setTestModeEnabled(true);
    window_.reset();
    store_.reset(new QTemporaryDir);
    dialogs_.reset(new ScriptedDialogs);
    messages_.reset(new RegistryMessages(*dialogs_));
    registry_.reset(new Registry(store_->path(), messages_.get()));
}

MainWindow &TestMainWindow::window()
{
    if (!window_)
        window_.reset(new MainWindow(*dialogs_, *registry_, QCoreApplication::applicationDirPath()));
    return *window_;
}

MainWindow &TestMainWindow::windowReadyFor(const PhotoTree &tree)
{
    MainWindow &w = window();
    Child<QLineEdit>(w, "txtAlbumName").setText("Trip");
    dialogs_->answers = {tree.photos(), tree.album() + "/album.htm"};
    Child<QPushButton>(w, "btnImagesFolder").click();
    Child<QPushButton>(w, "btnDestPath").click();
    return w;
}

QVariant TestMainWindow::stored(const QString &name)
{
    QVariant value;
    return registry_->ReadRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, name, REG_SZ, value) ? value : QVariant();
}

void TestMainWindow::firstStartShowsTheBuiltInDesignAndStoresIt()
{
    MainWindow &w = window();
    QCOMPARE(Child<ColourBox>(w, "txtBackColour").colour(), 0xFFFFFFu);
    QCOMPARE(Child<ColourBox>(w, "txtTitleForeground").colour(), 0x000000u);
    QCOMPARE(Child<ColourBox>(w, "txtSectionForeground").colour(), 0xFFFFFFu);
    QCOMPARE(Child<ColourBox>(w, "txtSectionBackground").colour(), 0xC08000u);
    QCOMPARE(Child<ColourBox>(w, "txtLinkColour").colour(), 0x0000FFu);
    QCOMPARE(Child<ColourBox>(w, "txtContentForeground").colour(), 0x800000u);
    QCOMPARE(Child<ColourBox>(w, "txtContentBackground").colour(), 0xE0E0E0u);
    QCOMPARE(Child<QComboBox>(w, "txtFont").currentText(), QString("Sans-serif"));
    QVERIFY(Child<QLineEdit>(w, "txtBackImage").text().isEmpty());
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
    for (const QString &name : names)
        QVERIFY2(stored(name).isValid(), qPrintable(name));
    QCOMPARE(stored("ContentBackground").toInt(), 14737632);
    QCOMPARE(stored("Font").toString(), QString("Sans-serif"));
    QVERIFY(dialogs_->asked.isEmpty());
}

void TestMainWindow::deletedValueComesBackWithItsDefault()
{
    registry_->CreateRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, REG_DWORD, "BackColour", 0x123456);
    registry_->CreateRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, REG_DWORD, "Tips", 0);
    MainWindow &w = window();
    QCOMPARE(Child<ColourBox>(w, "txtBackColour").colour(), 0x123456u);
    QVERIFY(!w.tipsAtStartup());
    QCOMPARE(Child<ColourBox>(w, "txtLinkColour").colour(), 0x0000FFu);
    QCOMPARE(stored("LinkColour").toInt(), 0x0000FF);
}

void TestMainWindow::saveAndRestoreDefaults()
{
    MainWindow &w = window();
    dialogs_->answers = {0x00FF00u, 0x0000AAu};
    Child<QPushButton>(w, "btnLinkColour").click();
    Child<QPushButton>(w, "btnBackColour").click();
    QCOMPARE(dialogs_->asked.at(0).message.title, QString("Select Link Colour"));
    QCOMPARE(dialogs_->asked.at(0).proposedColour, 0x0000FFu);
    Child<QComboBox>(w, "txtFont").setCurrentText("Serif");
    Child<QCheckBox>(w, "chkThumbnails").setChecked(true);
    Child<QAction>(w, "toolSaveDefaults").trigger();
    QCOMPARE(w.statusBar()->currentMessage(), QString("The current settings are saved as the default."));
    registry_->CreateRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, REG_DWORD, "Tips", 0);

    window_.reset();
    MainWindow &again = window();
    QCOMPARE(Child<ColourBox>(again, "txtLinkColour").colour(), 0x00FF00u);
    QCOMPARE(Child<ColourBox>(again, "txtBackColour").colour(), 0x0000AAu);
    QCOMPARE(Child<QComboBox>(again, "txtFont").currentText(), QString("Serif"));
    QVERIFY(Child<QCheckBox>(again, "chkThumbnails").isChecked());
    QVERIFY(!Child<QCheckBox>(again, "chkCaptionsFromPhotos").isChecked());
    QVERIFY(again.currentForm().Design.Thumbnails);

    Child<QAction>(again, "mnuRestore").trigger();
    QCOMPARE(again.statusBar()->currentMessage(), QString("The original defaults are restored."));
    QVERIFY(!Child<QCheckBox>(again, "chkThumbnails").isChecked());
    QCOMPARE(stored("Thumbnails").toInt(), 0);
    QCOMPARE(Child<ColourBox>(again, "txtLinkColour").colour(), 0x0000FFu);
    QCOMPARE(Child<QComboBox>(again, "txtFont").currentText(), QString("Sans-serif"));
    QCOMPARE(stored("LinkColour").toInt(), 0x0000FF);
    QCOMPARE(stored("Tips").toInt(), 0); // the tips choice is not the design's
}

void TestMainWindow::storeThatCannotBeOpenedTellsEveryValue()
{
    MainWindow &w = window();
    QVERIFY(registry_->DeleteKey(HKEY_LOCAL_MACHINE, DefaultsKeyPath));
    const int savedValues = 14; // background image, seven colours, font, four options, photo size
    dialogs_->answers = QList<QVariant>(savedValues, answer(MessageAnswer::Ok));
    Child<QAction>(w, "mnuDefault").trigger();
    QCOMPARE(dialogs_->asked.size(), savedValues);
    for (const ScriptedDialogs::Asked &a : dialogs_->asked) {
        QCOMPARE(a.message.title, QString("ODBC Registry"));
        QVERIFY(a.message.text.startsWith("Error Opening Registry Key Entry:\nKey/Path=SOFTWARE\\Lumifolio\n"));
        QVERIFY(a.message.icon == MessageIcon::Exclamation);
    }
    QVERIFY(!stored("BackColour").isValid());
    QVERIFY2(w.statusBar()->currentMessage().isEmpty(), "a save that failed said it was done");
}

void TestMainWindow::controlsAsTheUserSeesThem()
{
    MainWindow &w = window();
    QCOMPARE(w.windowTitle(), QString("Lumifolio"));
    QStringList menus;
    for (QAction *menu : w.menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&Actions", "&Settings", "&Help"}));
    QStringList help;
    for (QAction *item : Child<QMenu>(w, "mnuHelp").actions())
        help << (item->isSeparator() ? "-" : item->text());
    QCOMPARE(help,
             QStringList({"&Help Topics...", "&Quick Tutorial...", "&Tip of the Day...", "-", "A&bout Lumifolio..."}));
    QStringList toolbar;
    for (QAction *button : Child<QToolBar>(w, "Toolbar1").actions())
        toolbar << (button->isSeparator() ? "-" : button->toolTip());
    QCOMPARE(
        toolbar,
        QStringList({"Create album", "Edit Album", "-", "Preview", "-", "Save current settings as default", "Help"}));
    QVERIFY(!Child<QMenu>(w, "mnuEdit").isEnabled() && !Child<QAction>(w, "toolEdit").isVisible());
    for (QLineEdit *box : w.findChildren<QLineEdit *>())
        QCOMPARE(box->isReadOnly(),
                 box != &Child<QLineEdit>(w, "txtAlbumName") && box->parent() != &Child<QComboBox>(w, "txtFont"));
    QCOMPARE(Child<QLabel>(w, "Label13").toolTip(),
             QString("Click the button on the right to select the  link font colour."));
    QCOMPARE(Child<QLineEdit>(w, "txtBackImage").toolTip(),
             QString("The backgound image you want to appear on photo pages. You can leave this blank."));
    const QCheckBox &loop = Child<QCheckBox>(w, "chkLoop"), &cover = Child<QCheckBox>(w, "chkCover");
    QVERIFY(!loop.isEnabled() && loop.isChecked() && !cover.isEnabled() && !cover.isChecked());
    QVERIFY(!Child<QLabel>(w, "Label2").isVisible() && !Child<QLineEdit>(w, "txtProcessing").isVisible());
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
    auto &scroll = Child<QScrollArea>(w, "scrollArea");
    QCheckBox &last = Child<QCheckBox>(w, "chkCaptionsFromPhotos");
    scroll.ensureWidgetVisible(&last);
    QVERIFY(!last.visibleRegion().isEmpty());
    QVERIFY(scroll.verticalScrollBar()->maximum() > 0 || scroll.widget()->height() <= scroll.viewport()->height());
    // Where the screen is wide enough, only the height is cut, and the content never scrolls sideways.
    const int barWidth = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (room.width() > scroll.widget()->sizeHint().width() + barWidth + 20)
        QCOMPARE(scroll.horizontalScrollBar()->maximum(), 0);
}

// Tests, and anything else outside the window, reach its controls by these names alone.
void TestMainWindow::controlsCarryTheirNames()
{
    const QList<std::pair<const QMetaObject *, QStringList>> controls = {
        {&QToolBar::staticMetaObject, {"Toolbar1"}},
        {&QAction::staticMetaObject,
         {"toolCreate", "toolEdit", "toolPreview", "toolSaveDefaults", "toolHelp", "mnuFileNew", "mnuFileOpen",
          "mnuExit", "mnuEditAlbum", "mnuMake", "mnuMakeFull", "mnuPreview", "mnuDefault", "mnuRestore", "mnuTopics",
          "mnuTutorial", "mnuTips", "mnuAbout"}},
        {&QMenu::staticMetaObject, {"mnuFile", "mnuEdit", "mnuOptions", "mnuSettings", "mnuHelp"}},
        {&QLineEdit::staticMetaObject,
         {"txtAlbumName", "txtImagesFolder", "txtDestPath", "txtCoverPhoto", "txtBackImage", "txtMP3",
          "txtProcessing"}},
        {&QPushButton::staticMetaObject,
         {"btnImagesFolder", "btnDestPath", "btnCoverPhoto", "btnBackImage", "btnAudioFile", "btnCancel"}},
        {&ColourBox::staticMetaObject,
         {"txtBackColour", "txtTitleForeground", "txtSectionForeground", "txtSectionBackground", "txtLinkColour",
          "txtContentForeground", "txtContentBackground"}},
        {&QComboBox::staticMetaObject, {"txtFont"}},
        {&QCheckBox::staticMetaObject, {"chkLoop", "chkCover"}},
        {&QLabel::staticMetaObject, {"Label2", "lblTimeLeft"}},
        {&QProgressBar::staticMetaObject, {"progressBar"}},
        {&QWidget::staticMetaObject, {"progressRow"}},
    };
    MainWindow &w = window();
    for (const auto &[type, names] : controls) {
        for (const QString &name : names) {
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
    QTest::newRow("nothing filled") << false << false << "Please enter an Album Title"
                                    << "txtAlbumName";
    QTest::newRow("title only") << true << false << "Please select the Photos folder"
                                << "txtImagesFolder";
    QTest::newRow("no destination") << true << true << "Please select the Save Album As field"
                                    << "txtDestPath";
}

void TestMainWindow::refusalsMoveTheFocus()
{
    QFETCH(bool, title);
    QFETCH(bool, photos);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    MainWindow &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (title)
        Child<QLineEdit>(w, "txtAlbumName").setText("Trip");
    if (photos) {
        dialogs_->answers = {QDir::tempPath()};
        Child<QPushButton>(w, "btnImagesFolder").click();
    }
    Child<QPushButton>(w, "btnImagesFolder").setFocus();
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    Child<QAction>(w, "mnuMake").trigger();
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
    Child<QLineEdit>(w, "txtAlbumName").setText("Trip of a lifetime");
    dialogs_->answers = {tree.photos(), tree.album() + "/album.htm", cover, sound};
    Child<QPushButton>(w, "btnImagesFolder").click();
    Child<QPushButton>(w, "btnDestPath").click();
    Child<QPushButton>(w, "btnCoverPhoto").click();
    Child<QPushButton>(w, "btnAudioFile").click();
    QCOMPARE(Child<QLineEdit>(w, "txtDestPath").text(), tree.album() + "/album.htm");
    QCOMPARE(w.Settings.AlbumFolder, tree.album());

    const QLabel &label = Child<QLabel>(w, "Label2");
    const QLineEdit &processing = Child<QLineEdit>(w, "txtProcessing");
    bool progressHiddenAtTheEnd = false, closedDuringTheBuild = true;
    dialogs_->onShow = [&](const ScriptedDialogs::Asked &a) {
        if (!a.message.text.startsWith("The album has been created"))
            return;
        // The work is done and says no more, but the build is not over until the message is read.
        progressHiddenAtTheEnd =
            !label.isVisible() && label.text().isEmpty() && !processing.isVisible() && !w.menuBar()->isEnabled();
        closedDuringTheBuild = w.close();
    };
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    Child<QAction>(w, "toolCreate").trigger();
    QCOMPARE(dialogs_->messageTexts().last(), "The album has been created in " + tree.album());
    QVERIFY(progressHiddenAtTheEnd);
    QVERIFY(!closedDuringTheBuild && w.isVisible());
    QVERIFY(!label.isVisible() && !processing.isVisible() && w.menuBar()->isEnabled());
    QVERIFY(Child<QMenu>(w, "mnuEdit").isEnabled() && Child<QAction>(w, "toolEdit").isVisible());
    QVERIFY(readText(tree.album() + "/album.htm").contains(R"(src=".\Photos\cover.jpg")"));
    QVERIFY(readText(tree.album() + "/Pages/a.htm").contains("<embed src="));

    Child<QAction>(w, "mnuFileNew").trigger();
    QVERIFY(!Child<QMenu>(w, "mnuEdit").isEnabled() && !Child<QAction>(w, "toolEdit").isVisible());
    for (const char *box : {"txtAlbumName", "txtImagesFolder", "txtDestPath", "txtCoverPhoto", "txtMP3"})
        QVERIFY2(Child<QLineEdit>(w, box).text().isEmpty(), box);
    QVERIFY(!Child<QCheckBox>(w, "chkLoop").isEnabled() && !Child<QCheckBox>(w, "chkCover").isEnabled());
    QVERIFY(w.Settings.HomePagePath.isEmpty() && w.Settings.CoverPhotoPath.isEmpty() && w.Settings.SoundPath.isEmpty());
    QCOMPARE(w.Settings.PhotosFolder, tree.photos()); // kept, though its box is empty
}

void TestMainWindow::declinedQuestionLeavesTheWindow()
{
    PhotoTree tree;
    tree.addFile("album/old.htm");
    MainWindow &w = windowReadyFor(tree);
    dialogs_->answers = {answer(MessageAnswer::No)};
    Child<QAction>(w, "mnuMake").trigger();
    QVERIFY(dialogs_->asked.last().message.buttons == MessageButtons::YesNo);
    QVERIFY(dialogs_->asked.last().message.text.startsWith("The Album Folder is not empty."));
    QVERIFY(!Child<QMenu>(w, "mnuEdit").isEnabled());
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
    Child<QAction>(w, "mnuMake").trigger();
    const QString copy = tree.album() + "/Photos/a.jpg";
    const auto inode = [](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    };
    const quint64 before = inode(copy);
    QVERIFY(before != 0);

    dialogs_->answers = {answer(MessageAnswer::Yes), answer(MessageAnswer::Ok)};
    Child<QAction>(w, full ? "mnuMakeFull" : "mnuMake").trigger();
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
    Child<QAction>(w, "mnuMake").trigger();
    QVERIFY(QFile::exists(tree.album() + "/Pages/gone.htm"));

    QFile::remove(gone);
    dialogs_->answers = {answer(MessageAnswer::Yes), answer(removed ? MessageAnswer::Yes : MessageAnswer::No),
                         answer(MessageAnswer::Ok)};
    Child<QAction>(w, "mnuMake").trigger();
    const ScriptedDialogs::Asked &question = dialogs_->asked.at(dialogs_->asked.size() - 2);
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
    MainWindow &w = window();
    w.Settings.HomePagePath = "/albums/trip/album.htm";
    w.setEditingAvailable(true);
    dialogs_->answers = {Cancel};
    Child<QAction>(w, "mnuFileOpen").trigger();
    const FileRequest &asked = dialogs_->asked.last().file;
    QCOMPARE(asked.title, QString("Open Album"));
    QCOMPARE(asked.filter, QString("HTML Files|*.htm;*.html"));
    QVERIFY(asked.fileName.isEmpty() && asked.fileMustExist && !asked.save);
    QCOMPARE(w.Settings.HomePagePath, QString("/albums/trip/album.htm"));
    QVERIFY(Child<QMenu>(w, "mnuEdit").isEnabled());
}

void TestMainWindow::pickerCancelRules()
{
    QTemporaryDir albums;
    MainWindow &w = window();
    dialogs_->answers = {"/photos", albums.path() + "/a.htm", "/photos/cover.jpg", Cancel, Cancel, Cancel, Cancel};
    Child<QPushButton>(w, "btnImagesFolder").click();
    Child<QPushButton>(w, "btnDestPath").click();
    Child<QPushButton>(w, "btnCoverPhoto").click();
    QCOMPARE(Child<QLineEdit>(w, "txtCoverPhoto").text(), QString("/photos/cover.jpg"));
    QCOMPARE(w.Settings.CoverPhotoName, QString("cover.jpg"));
    Child<QPushButton>(w, "btnCoverPhoto").click(); // cancelled: no cover photo
    QVERIFY(Child<QLineEdit>(w, "txtCoverPhoto").text().isEmpty() && w.Settings.CoverPhotoPath.isEmpty()
            && w.Settings.CoverPhotoName.isEmpty());
    Child<QPushButton>(w, "btnImagesFolder").click(); // cancelled: kept
    Child<QPushButton>(w, "btnDestPath").click();
    QCOMPARE(Child<QLineEdit>(w, "txtImagesFolder").text(), QString("/photos"));
    QCOMPARE(w.Settings.HomePagePath, albums.path() + "/a.htm");
    QCOMPARE(w.Settings.AlbumFolder, albums.path());
    Child<QPushButton>(w, "btnSectionBackColour").click(); // cancelled: colour kept
    QCOMPARE(Child<ColourBox>(w, "txtSectionBackground").colour(), 0xC08000u);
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
    Child<QPushButton>(w, "btnImagesFolder").click();
    Child<QPushButton>(w, "btnDestPath").click();
    Child<QPushButton>(w, "btnAudioFile").click();
    Child<QPushButton>(w, "btnBackImage").click();
    QCOMPARE(dialogs_->asked.at(0).file.initialFolder, QString()); // nothing remembered yet: home
    QCOMPARE(dialogs_->asked.at(3).file.initialFolder, QCoreApplication::applicationDirPath() + "/Themes/");

    window_.reset();
    dialogs_->asked.clear();
    MainWindow &again = window();
    dialogs_->answers = {Cancel, Cancel, Cancel, Cancel, Cancel};
    for (const char *picker : {"btnImagesFolder", "btnDestPath", "btnAudioFile", "btnBackImage", "btnCoverPhoto"})
        Child<QPushButton>(again, picker).click();
    QStringList started;
    QList<bool> previewed;
    for (const ScriptedDialogs::Asked &asked : dialogs_->asked) {
        started << asked.file.initialFolder;
        previewed << asked.file.previewPictures;
    }
    QCOMPARE(started, QStringList({photos, albums, music, themes, QDir::homePath()}));
    QCOMPARE(previewed, QList<bool>({false, false, false, true, true})); // the background's and the cover's

    dialogs_->answers = {photos, Cancel};
    Child<QPushButton>(again, "btnImagesFolder").click();
    Child<QPushButton>(again, "btnCoverPhoto").click();
    QCOMPARE(dialogs_->asked.last().file.initialFolder, photos);
}

void TestMainWindow::firstSaveAlbumAsProposesAlbumHtm()
{
    QTemporaryDir trip;
    const QString home = trip.path() + "/index.htm";
    MainWindow &w = window();
    dialogs_->answers = {home, home};
    Child<QPushButton>(w, "btnDestPath").click();
    QCOMPARE(dialogs_->asked.at(0).file.fileName, QString("album.htm"));
    QCOMPARE(dialogs_->asked.at(0).file.defaultExtension, QString("htm"));
    QVERIFY(dialogs_->asked.at(0).file.save);
    Child<QPushButton>(w, "btnDestPath").click();
    QCOMPARE(dialogs_->asked.at(1).file.fileName, home);
    QCOMPARE(w.Settings.HomePageName, QString("index.htm"));
}

// A home page chosen in a folder that does not exist: made when the user says Yes; otherwise,
// or when it cannot be made, the choice is not taken.
void TestMainWindow::saveAlbumAsMakesAMissingFolder()
{
    QTemporaryDir root;
    const QString made = root.path() + "/Noël/2026", declined = root.path() + "/Zoë";
    QVERIFY(QFile(root.path() + "/plain").open(QIODevice::WriteOnly));
    const QString impossible = root.path() + "/plain/Straße"; // below a file: not even root can make it
    MainWindow &w = window();
    const QLineEdit &box = Child<QLineEdit>(w, "txtDestPath");
    dialogs_->answers = {declined + "/a.htm",     int(MessageAnswer::No), impossible + "/a.htm",
                         int(MessageAnswer::Yes), int(MessageAnswer::Ok), made + "/album.htm",
                         int(MessageAnswer::Yes)};
    for (int pick = 0; pick < 3; ++pick)
        Child<QPushButton>(w, "btnDestPath").click();
    QVERIFY(dialogs_->answers.isEmpty());
    QCOMPARE(dialogs_->asked.at(1).message.text,
             "The folder " + declined + " does not exist.\nDo you want to create it?");
    QCOMPARE(dialogs_->asked.at(4).message.text, "The folder " + impossible + " can't be created.");
    QVERIFY(!QFileInfo::exists(declined));
    QVERIFY(QFileInfo(made).isDir());
    QCOMPARE(box.text(), made + "/album.htm");
    QCOMPARE(w.Settings.AlbumFolder, made);
}

void TestMainWindow::backgroundImagePicker()
{
    MainWindow &w = window();
    const QString themes = QCoreApplication::applicationDirPath() + "/Themes/";
    dialogs_->answers = {themes + "paper.gif", "/images/STONE.GIF", themes + "paper.gif", Cancel};
    QPushButton &pick = Child<QPushButton>(w, "btnBackImage");
    const QLineEdit &box = Child<QLineEdit>(w, "txtBackImage");
    pick.click();
    QCOMPARE(dialogs_->asked.at(0).file.initialFolder, themes);
    QCOMPARE(dialogs_->asked.at(0).file.filter, QString("GIF Files|*.gif"));
    QCOMPARE(box.text(), themes + "paper.gif");
    pick.click(); // upper-case GIF is not taken
    QVERIFY(box.text().isEmpty() && w.Settings.BackImagePath.isEmpty());
    pick.click();
    pick.click(); // cancelled: no background image
    QVERIFY(box.text().isEmpty());
}

void TestMainWindow::soundOptionsFollowTheSoundBox()
{
    MainWindow &w = window();
    QPushButton &pick = Child<QPushButton>(w, "btnAudioFile");
    QCheckBox &loop = Child<QCheckBox>(w, "chkLoop"), &cover = Child<QCheckBox>(w, "chkCover");
    dialogs_->answers = {"/music/tune.mp3", Cancel};
    pick.click();
    const FileRequest &asked = dialogs_->asked.at(0).file;
    QCOMPARE(asked.filter, QString("Sound Files|*.mp3 *.wav *.ogg *.mid *.midi|MP3 Files|*.mp3|WAV Files|*.wav"));
    QCOMPARE(asked.filterIndex, 1);
    QVERIFY(loop.isEnabled() && cover.isEnabled());
    loop.setChecked(false);
    cover.setChecked(true);
    pick.click();
    QVERIFY(!loop.isEnabled() && !cover.isEnabled());
    QVERIFY(!loop.isChecked() && cover.isChecked()); // ticks kept
    QVERIFY(w.Settings.SoundPath.isEmpty() && Child<QLineEdit>(w, "txtMP3").text().isEmpty());
}

void TestMainWindow::cancelDuringABuild_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel clicked") << false;
    QTest::newRow("Esc pressed") << true;
}

// Pressed from within the build, as soon as the copies show: the window must take the input
// while it builds, and Cancel alone must be there to take it.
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

    const QWidget &progressRow = Child<QWidget>(w, "progressRow");
    QPushButton &cancel = Child<QPushButton>(w, "btnCancel");
    const QLineEdit &title = Child<QLineEdit>(w, "txtAlbumName");
    QString stageShown;
    bool othersDisabled = false;
    const QMetaObject::Connection watch =
        connect(&Child<QLineEdit>(w, "txtProcessing"), &QLineEdit::textChanged, [&](const QString &photo) {
            const QString stage = Child<QLabel>(w, "Label2").text();
            if (!stageShown.isEmpty() || !stage.startsWith("Copying photos ") || !photo.startsWith(tree.photos()))
                return;
            stageShown = stage;
            othersDisabled = !title.isEnabled() && !Child<QPushButton>(w, "btnImagesFolder").isEnabled()
                && !Child<QToolBar>(w, "Toolbar1").isEnabled();
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(&cancel, Qt::LeftButton);
        });
    dialogs_->answers = {answer(MessageAnswer::Ok)};
    Child<QAction>(w, "toolCreate").trigger();
    disconnect(watch);
    QVERIFY2(QRegularExpression(QString("^Copying photos \\d+ of %1$").arg(Photos)).match(stageShown).hasMatch(),
             qPrintable(stageShown));
    QVERIFY(othersDisabled);
    QCOMPARE(dialogs_->messageTexts().last(), QString("The album was not finished."));
    QVERIFY(dialogs_->asked.last().message.icon == MessageIcon::Warning);
    QVERIFY(!progressRow.isVisible() && !cancel.isVisible() && !Child<QLabel>(w, "Label2").isVisible());
    QVERIFY(w.menuBar()->isEnabled() && title.isEnabled() && !Child<QMenu>(w, "mnuEdit").isEnabled());
    QVERIFY(QDir(tree.album() + "/Photos").entryList(QDir::Files).size() < Photos);

    dialogs_->answers = {answer(MessageAnswer::Yes), answer(MessageAnswer::Ok)};
    Child<QAction>(w, "toolCreate").trigger();
    QCOMPARE(dialogs_->messageTexts().last(), "The album has been created in " + tree.album());
    QCOMPARE(QDir(tree.album() + "/Photos").entryList(QDir::Files).size(), Photos);
    QCOMPARE(QDir(tree.album() + "/Pages").entryList(QDir::Files).size(), 2 * Photos);
    QVERIFY(QFileInfo::exists(tree.album() + "/autorun.inf"));
    QVERIFY(!progressRow.isVisible() && Child<QMenu>(w, "mnuEdit").isEnabled());
}

void TestMainWindow::f1OpensTheHelp()
{
    MainWindow &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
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
    Child<QAction>(w, "mnuMake").trigger();
    QVERIFY(dialogs_->messageTexts().last().startsWith("The album has been created"));

    window_.reset();
    dialogs_->answers = {Cancel};
    Child<QAction>(window(), "mnuFileOpen").trigger();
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
    watch.start(10);
    w.showAtStartup();
    QTRY_VERIFY(!watch.isActive());
    QVERIFY(windowUnderTheTip);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
