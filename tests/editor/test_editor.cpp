/*
 * Drives a real editor window over small albums built afresh by a test and checks what ends up on
 * screen, in the dialogs and on disk. An edit is to reach both a photo page (b.htm) and its slide
 * show twin (b$H.htm), or neither, so many tests read the two files together. Dialog answers are
 * queued before the command or click that will ask for them and are used up in that order. The
 * browser works asynchronously, so steps wait for a page, an idle editor or a recorded question
 * before they check. Helpers build the album, open the editor and leave the page; the later tests
 * put faults in the way of a save and count the questions asked.
 */
#include "album/build/album_build.h"
#include "album/format/page_facts.h"
#include "album/pages/photo_pages.h"
#include "album/pages/video_script.h"
#include "album/rebuild/build_context.h"
#include "dialogs/caption_dialog.h"
#include "dialogs/dialogs.h"
#include "editor/editor_window.h"
#include "page_script.h"
#include "preview/browser_page.h"
#include "scripted_dialogs.h"
#include "settings/preferences.h"
#include "support/children.h"
#include "support/file_size_limit.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"
#include "support/wait.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace lumifolio;

// Holds the window and the scripted dialogs shared by the helpers, while the photo tree belongs to
// the single test. A slot ending in _data fills the table for the slot of the same name, which Qt
// Test then runs once per row.
class TestEditor : public QObject {
    Q_OBJECT
public:
    // WebEngine wants this before the application object exists.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each row of a
    // table, so rows don't inherit answers, questions or an open window from one another.
    void init();
    void cleanup();
    void browsesTheAlbumAndLoadsTheTwinOfPhotoPages();
    void slideShowIsRefused();
    void twinStaysWhileTheSlideShowWouldMoveOn();
    void captionAndTitleReachBothFiles();
    void videoPagesAreEditedLikePhotoPages_data();
    void videoPagesAreEditedLikePhotoPages();
    void altTextFollowsCaptionElseTitle_data();
    void altTextFollowsCaptionElseTitle();
    void keyboardAlone();
    void albumKeysMoveThroughTheEditor();
    void toolbarShowsPicturesBesideTexts();
    void cancelledEditsChangeNothing();
    void saveElsewhereThanOnAPhotoPageDoesNothing();
    void missingTwinStopsTheSave();
    void photoMarkupStaysAsBuilt_data();
    void photoMarkupStaysAsBuilt();
    void savesTheCharactersItRead_data();
    void savesTheCharactersItRead();
    void failedWriteLeavesBothPagesWhole_data();
    void failedWriteLeavesBothPagesWhole();
    void pageChangedOnDiskIsReplacedOnlyWhenAllowed_data();
    void pageChangedOnDiskIsReplacedOnlyWhenAllowed();
    void notAnAlbumPageClosesTheEditor_data();
    void notAnAlbumPageClosesTheEditor();
    void openForEditEndsInANewWindow();
    void unsavedEditsAreAskedAboutOnLeaving_data();
    void unsavedEditsAreAskedAboutOnLeaving();
    void questionInQtsOwnBox_data();
    void questionInQtsOwnBox();

private:
    // Builds the album of the tree: section Trip with a.jpg and b.jpg, plus whatever was added.
    QString buildAlbum(PhotoTree &tree, const QString &albumFolder = QString(), const QString &title = QString(),
                       const QString &sound = QString());
    // How the photo of a page shows in a view of its own, of a common screen's size.
    QVariantMap photoInView(const QString &path);
    // Replaces the editor on display, so a reference from an earlier call is dead afterwards.
    // Without dialogs given, the scripted ones of this object answer.
    EditorWindow &open(const QString &path, Dialogs *dialogs = nullptr);
    void waitForPage(const QString &pageType);
    // Triggers the editor's command of that name and waits until it has ended.
    void command(EditorWindow &editor, const char *name);
    void click(const QString &selector);
    // Leaves the page on display by a link of that title, or closes the editor ("Close",
    // "Alt+L", "Esc", "close box").
    void leave(const QString &way);

    // Declared before the editor because members are destroyed in reverse order: the window that
    // asks through these dialogs has to go first.
    QScopedPointer<ScriptedDialogs> dialogs_;
    QScopedPointer<EditorWindow> editor_;
};

namespace {

// An invalid QVariant in the queue of answers stands for a dialog that was cancelled. It differs
// from an empty or null string, which is a text that was confirmed.
const QVariant Cancel;

// Gives an empty array for a file that can't be opened, the same as for an empty file. Where that
// would make a comparison pass for nothing, the test first checks that the bytes are not empty.
QByteArray bytesOf(const QString &path)
{
    // Opened without text mode, so the line ends \r\n come through unchanged and comparisons are
    // exact to the byte.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content, since opening for writing alone truncates the file. A write that
// takes fewer bytes than given counts as a failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The photo's element as the file holds it.
QString photoMarkup(const QString &path)
{
    // The match runs to the first > after the id, so it suits only elements whose attribute values
    // hold no bare >. With no such element the result is empty.
    return QRegularExpression(R"(<img id="photo"[^>]*>)").match(readText(path)).captured();
}

// Whether the file holds the music button hidden, as the build writes it.
bool musicButtonHidden(const QString &path)
{
    // The character after hidden may be a space, an equals sign or the closing bracket, so the
    // check fits the bare attribute of the build as well as the hidden="" of a saved page.
    return QRegularExpression(R"(<button id="playsound"[^>]* hidden[ =>])").match(readText(path)).hasMatch();
}

// The attributes of the element the pattern opens, as the file holds them.
QString openingTag(const QString &path, const QString &opening)
{
    // The opening goes into the pattern unescaped, so it must hold no characters special to
    // regular expressions. Plain tag and id texts such as <video id="video" are fine.
    return QRegularExpression(opening + "[^>]*>").match(readText(path)).captured();
}

// Makes the page of b.jpg in the album that of a video (b.mp4, the photo its poster) or of a
// Live Photo, both pages as the build composes them, with the video script.
void makeVideoPages(const AlbumRequest &request, bool live)
{
    // The job names the b.jpg and Trip/b.jpg that buildAlbum has put in the tree, so the composed
    // pages land on the b.htm and b$H.htm already built and replace them.
    PhotoPagesJob job;
    // The values are given by position and must keep this order. The 640 by 480 here is what the
    // video row later looks for as width="640" height="480".
    job.photo = {"", "b.jpg", "Trip", "b", "Trip/b.jpg", std::nullopt, "b.mp4", live, QSize(640, 480), "", QSize()};
    job.previousPage = "a.htm";
    job.sectionPage = "Trip";
    job.captionSpan = R"(<span id="caption"></span>)";
    // The plan has to come from the same request as the build, or the paths would point into
    // another album folder.
    const AlbumPlan plan = planAlbum(request);
    for (const ComposedPage &page : composePhotoPages(plan, job))
        QVERIFY(writeBytes(page.path, page.bytes));
    BuildContext noBuild; // the files reached by their path
    writeVideoScript(noBuild, plan);
}

// Makes the page one built before pages declared their character set.
bool removeCharsetDeclaration(const QString &path)
{
    // The declaration is matched with its line end, so no blank line stays behind. If the build
    // ever wrote it differently, the function returns false and the test fails instead of running
    // on a page that still declares its character set.
    const QByteArray declaration = R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)"
                                   "\r\n";
    QByteArray bytes = bytesOf(path);
    return bytes.contains(declaration) && writeBytes(path, bytes.replace(declaration, ""));
}

// Every navigation a page's owner decides on, with its answer, for as long as this lives.
class NavigationLog {
public:
    // Copies the owner's handler in the initializer list, before the body puts the logging one in
    // its place; the other way round the log would call itself without end.
    explicit NavigationLog(BrowserPage &page) : page_(page), decide_(page.beforeNavigate)
    {
        // The wrapper only listens: it asks the owner's handler, notes the answer and hands the
        // same answer on. It captures this object, so the log must stay where it was made.
        page.beforeNavigate = [this](const QUrl &url, QWebEnginePage::NavigationType type) {
            const bool go = decide_(url, type);
            decided.append({url, go});
            return go;
        };
    }
    // Puts the owner's handler back, which touches the page once more, so the page must outlive
    // the log. In the tests the log is a local and the editor lives on until cleanup or a later
    // open.
    ~NavigationLog() { page_.beforeNavigate = decide_; }
    bool refused(const QString &path) const
    {
        // One refusal of that file is enough, even if other decisions on it went through. Only the
        // local path is compared, so a query or fragment in the address makes no difference.
        return std::any_of(decided.cbegin(), decided.cend(),
                           [&](const auto &d) { return d.first.toLocalFile() == path && !d.second; });
    }
    // In the order decided: the address asked for, and true if the navigation was let through.
    QList<QPair<QUrl, bool>> decided;

private:
    BrowserPage &page_;
    const std::function<bool(const QUrl &, QWebEnginePage::NavigationType)> decide_;
};

// Scripted dialogs, except that messages are Qt's own boxes.
class SystemMessageBoxes : public ScriptedDialogs {
public:
    // Bypasses the script, so a message takes nothing from the queued answers and is not noted
    // among the questions asked. The caption and title dialogs still use the queue.
    MessageAnswer message(QWidget *owner, const MessageRequest &request) override
    {
        return system_.message(owner, request);
    }

private:
    SystemDialogs system_;
};

} // namespace

// New dialogs for each run: the queue of answers and the list of questions both start empty, so
// tests can compare the whole list.
void TestEditor::init()
{
    dialogs_.reset(new ScriptedDialogs);
}

void TestEditor::cleanup()
{
    // The window goes before init replaces the dialogs it asks through. Deleting it, unlike
    // close(), sends it no close event.
    editor_.reset();
}

// An empty argument keeps what the tree's request already holds. Photos a test wants besides a and
// b must be added to the tree before this call, since the album is built here.
QString TestEditor::buildAlbum(PhotoTree &tree, const QString &albumFolder, const QString &title, const QString &sound)
{
    // With these two, Next on a.htm leads to b.htm and Previous on b.htm leads back; the
    // navigation tests rely on that order.
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    AlbumRequest request = tree.request();
    if (!sound.isEmpty())
        request.soundPath = sound;
    if (!albumFolder.isEmpty()) {
        // The folder is created before the build is asked to put its home page there.
        QDir().mkpath(albumFolder);
        request.homePagePath = albumFolder + "/album.htm";
    }
    if (!title.isEmpty())
        request.albumTitle = title;
    RecordingHost host;
    // The QCOMPARE and QVERIFY macros leave by a bare return, which a function with a result can't
    // do. qFatal ends the whole program instead, as no test here can go on without an album.
    if (createAlbum({request, QCoreApplication::applicationDirPath()}, host).outcome != BuildOutcome::Completed)
        qFatal("the album for the test could not be built");
    // Planned from the very request that was built, so the folder returned is the one the pages
    // were written to, whether or not a folder was given.
    return planAlbum(request).albumFolder;
}

// Loads a saved page outside the editor, so that its own scripts run in a view with a real size.
// On a timeout the map is empty, and its values then read as not loaded and width 0.
QVariantMap TestEditor::photoInView(const QString &path)
{
    QWebEngineView view;
    auto *page = new BrowserPage(&view);
    view.setPage(page);
    view.resize(1024, 768);
    view.show();
    // The spy is set up before the navigation starts, so an early completion can't be missed.
    QSignalSpy loads(page, &BrowserPage::navigateComplete);
    page->navigate(QUrl::fromLocalFile(path));
    if (!waitUntil([&] { return !loads.isEmpty(); }, 30000))
        return {};
    // An image that failed to load also reports complete, hence the check of its natural width.
    // The width returned is the one on screen, so a photo sized to nothing by its style shows up
    // as 0 although it loaded.
    return evaluate(*page,
                    "(function () { var p = document.getElementById('photo');"
                    " return { loaded: p.complete && p.naturalWidth > 0,"
                    "          width: p.getBoundingClientRect().width }; })()")
        .toMap();
}

EditorWindow &TestEditor::open(const QString &path, Dialogs *dialogs)
{
    // The new window is constructed before reset deletes the old one, so for a moment both exist.
    editor_.reset(
        new EditorWindow(dialogs ? *dialogs : *dialogs_, path, QCoreApplication::applicationDirPath() + "/icons"));
    editor_->show();
    return *editor_;
}

// Waits for a type of page, not for a certain page. Going from one photo page to another, the old
// page already fits and this may return at once, so such tests also wait for the address. A failed
// check here returns from this helper only; the test itself goes on.
void TestEditor::waitForPage(const QString &pageType)
{
    QVERIFY2(waitUntil([&] { return editor_->pageType() == pageType; }, 30000), qPrintable("no " + pageType + " came"));
    // A photo page is ready for edits only when its twin is in as well. The wait has to end for a
    // twin that is not on disk too, as missingTwinStopsTheSave opens its page through here.
    if (pageType == "photopage")
        QVERIFY(waitUntil([&] { return editor_->twinLoaded(); }, 30000));
}

// The action's object name serves to find it and as the message if the wait runs out. Answers must
// be queued beforehand, because the dialogs come up while this waits.
void TestEditor::command(EditorWindow &editor, const char *name)
{
    child<QAction>(editor, name).trigger();
    QVERIFY2(waitUntil([&] { return editor.idle(); }, 30000), name);
}

void TestEditor::click(const QString &selector)
{
    // The selector is set between single quotes in the script and must not contain one itself. If
    // nothing matches, the script fails inside the page and no click happens; the wait that
    // follows in the test then runs out.
    evaluate(*editor_->shownPage, QString("document.querySelector('%1').click()").arg(selector));
}

// Only "Close" waits for the editor to finish. After the other ways the caller has to wait for the
// questions, the new page or the closed window itself.
void TestEditor::leave(const QString &way)
{
    if (way == "Next" || way == "Home Page") {
        click(QString(R"(a[title="%1"])").arg(way));
    } else if (way == "Close") {
        command(*editor_, "closeAction");
    } else if (way == "close box") {
        editor_->close();
    } else {
        // A shortcut reaches only the active window, so the key is held back until the editor is
        // that.
        editor_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor_.data()));
        const bool esc = way == "Esc";
        // A way not named above and other than "Esc" is pressed as Alt+L.
        QTest::keyClick(editor_.data(), esc ? Qt::Key_Escape : Qt::Key_L, esc ? Qt::NoModifier : Qt::AltModifier);
    }
}

void TestEditor::browsesTheAlbumAndLoadsTheTwinOfPhotoPages()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/album.htm");
    waitForPage("homepage");
    // The home page has no twin, so there is no address for one until a photo page comes.
    QVERIFY(editor.twinAddress().isEmpty());
    // The selector picks the first link with Sections in its address, which leads to the page of
    // the section Trip.
    click(R"(a[href*="Sections"])");
    waitForPage("categorypage");
    click(R"(a[href*="b.htm"])");
    waitForPage("photopage");
    QCOMPARE(editor.twinAddress().toLocalFile(), album + "/Pages/b$H.htm");
    QCOMPARE(metaContent(*editor.twinPage, "pagetype").toString(), QString("slideshowpage"));
    click(R"(a[title="Previous"])");
    waitForPage("photopage");
    // Waits for the address instead of comparing it, because the page left was a photo page too
    // and its twin may still be the one loaded.
    QVERIFY(waitUntil([&] { return editor.twinAddress().toLocalFile() == album + "/Pages/a$H.htm"; }, 30000));
    QVERIFY(dialogs_->asked.isEmpty());
    QVERIFY(editor.isVisible());
}

void TestEditor::slideShowIsRefused()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/Pages/a.htm");
    waitForPage("photopage");
    // Set up after the page has loaded, so the log holds only what the click sets off.
    NavigationLog log(*editor.shownPage);
    dialogs_->answers = {int(MessageAnswer::Ok)};
    click(R"(a[title="Start Slide Show"])");
    QVERIFY(waitUntil([&] { return !dialogs_->asked.isEmpty(); }, 10000));
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Slide Show is disabled in edit mode."});
    QVERIFY(dialogs_->asked.first().message.icon == MessageIcon::Information);
    // The message alone would not prove that the page stayed: the log shows that the browser was
    // told no, and the address and page type below show that nothing moved.
    QVERIFY(log.refused(album + "/Pages/a$H.htm"));
    QCOMPARE(editor.shownPage->url().toLocalFile(), album + "/Pages/a.htm");
    QCOMPARE(metaContent(*editor.shownPage, "pagetype").toString(), QString("photopage"));
}

void TestEditor::twinStaysWhileTheSlideShowWouldMoveOn()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    // The twin moves on after a second instead of five: the editor refuses it all the same.
    const QString twin = album + "/Pages/a$H.htm";
    const QByteArray fiveSeconds = R"(<meta http-equiv="refresh" content="5; URL=)";
    // Without this check a build that wrote another delay would make the replacement do nothing,
    // and the test would wait on an unchanged page.
    QVERIFY(bytesOf(twin).contains(fiveSeconds));
    QVERIFY(writeBytes(twin, bytesOf(twin).replace(fiveSeconds, R"(<meta http-equiv="refresh" content="1; URL=)")));
    EditorWindow &editor = open(album + "/Pages/a.htm");
    // In place right after opening, before the twin can have loaded and its one second run out, so
    // the first attempt to move on is caught.
    NavigationLog log(*editor.twinPage);
    waitForPage("photopage");
    QVERIFY(waitUntil([&] { return log.refused(album + "/Pages/b$H.htm"); }, 10000));
    QCOMPARE(editor.twinPage->url().toLocalFile(), album + "/Pages/a$H.htm");
    QCOMPARE(innerText(*editor.twinPage, "photoname").toString(), QString("a"));
}

void TestEditor::captionAndTitleReachBothFiles()
{
    PhotoTree tree;
    // The folder name holds a space, a letter beyond ASCII, a # and a %. In a file address put
    // together as plain text, the # would begin a fragment and the % an escape, so the page would
    // not be found.
    const QString album = buildAlbum(tree, tree.root() + "/My Albums/Åland trip #1 50%");
    const QString page = album + "/Pages/b.htm", twin = album + "/Pages/b$H.htm";
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    // Used in the order of the commands: the first text goes to the caption dialog, the second to
    // the title box. Saving takes none.
    dialogs_->answers = {"A windy day on the rocks", "Rocks at noon"};
    // Given at once, faster than the browser answers: each command waits for the one before.
    for (const char *name : {"captionAction", "titleAction", "saveAction"})
        child<QAction>(editor, name).trigger();
    QVERIFY(waitUntil([&] { return editor.idle(); }, 30000));
    QCOMPARE(dialogs_->asked.at(0).kind, QString("caption"));
    QCOMPARE(dialogs_->asked.at(1).prompt, QString("Photgraph Title"));
    QCOMPARE(dialogs_->asked.at(1).message.title, QString("Lumifolio"));
    // The title box proposes the title on the page, which for a photo without a title of its own
    // is the file name without its ending.
    QCOMPARE(dialogs_->asked.at(1).proposed, QString("b"));
    QCOMPARE(dialogs_->asked.size(), 2); // no message: saved
    for (const QString &file : {page, twin}) {
        const QString text = readText(file);
        QVERIFY2(text.contains(R"(<span id="caption">A windy day on the rocks</span>)"), qPrintable(file));
        QVERIFY2(text.contains(R"(id="photoname">Rocks at noon</p>)"), qPrintable(file));
        QVERIFY(text.endsWith("</html>\r\n"));
    }
    // Each file keeps its own kind: the page is still a photo page and the twin still moves on by
    // itself. A save that wrote one page's markup into both files would fail here.
    QVERIFY(readText(page).contains(R"(content="photopage")") && readText(twin).contains("refresh"));

    // Opening again deletes the first window, so the reference editor must not be used below this
    // line.
    EditorWindow &again = open(page); // reopened: the edits are there on both pages
    waitForPage("photopage");
    QCOMPARE(innerText(*again.shownPage, "caption").toString(), QString("A windy day on the rocks"));
    QCOMPARE(innerText(*again.twinPage, "photoname").toString(), QString("Rocks at noon"));
    QCOMPARE(innerText(*again.twinPage, "Caption").toString(), QString("A windy day on the rocks"));
}

void TestEditor::videoPagesAreEditedLikePhotoPages_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("video") << false;
    QTest::newRow("Live Photo") << true;
}

// Saved while the page's script has fitted the video or shown the Live button, the pages keep
// them as built; a rebuild reads back the poster as the page's photo copy, and what was typed.
void TestEditor::videoPagesAreEditedLikePhotoPages()
{
    QFETCH(bool, live);
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    // Comes after the build and before the editor opens, so the editor loads the video pages and
    // not the photo pages they replace.
    makeVideoPages(tree.request(), live);
    const QString page = album + "/Pages/b.htm", twin = album + "/Pages/b$H.htm";
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    // The sign that the script has run: the Live button is no longer hidden, or the video has been
    // given a width by style. Saved any earlier, the pages would match the build even if the save
    // kept the script's changes.
    const QString changed =
        live ? "!document.getElementById('liveplay').hidden" : "document.getElementById('video').style.width !== ''";
    QVERIFY2(waitUntil([&] { return evaluate(*editor.shownPage, changed).toBool(); }, 10000),
             "the video script did not run");
    // The text tells the two kinds of escaping apart. Between tags only the & is written as &amp;
    // and the quotes stay, while in an attribute the quotes become &quot; as well.
    const QString caption = R"(A dog & "a cat")";
    dialogs_->answers = {caption, "Rocks at noon"};
    command(editor, "captionAction");
    command(editor, "titleAction");
    command(editor, "saveAction");
    QVERIFY(dialogs_->messageTexts().isEmpty());
    for (const QString &file : {page, twin}) {
        const QString text = readText(file);
        QVERIFY2(text.contains(R"(<span id="caption">A dog &amp; "a cat"</span>)"), qPrintable(file));
        QVERIFY2(text.contains(R"(id="photoname">Rocks at noon</p>)"), qPrintable(file));
        // The caption is also the label of the picture: the alt of the still photo on a Live
        // Photo's page, the aria-label of the video element otherwise.
        const QString label = live ? openingTag(file, R"(<img id="photo")") : openingTag(file, R"(<video id="video")");
        QVERIFY2(label.contains(live ? R"( alt="A dog &amp; &quot;a cat&quot;")"
                                     : R"( aria-label="A dog &amp; &quot;a cat&quot;")"),
                 qPrintable(label));
    }
    // A browser writes a bare attribute as hidden="".
    for (const QString &file : {page, twin}) {
        const QString video = openingTag(file, live ? R"(<video id="liveclip")" : R"(<video id="video")");
        // The style set by the script must be gone from the saved file. The Live clip is hidden
        // again, and the plain video has the size it was built with.
        QVERIFY2(!video.contains("style") && video.contains(live ? " hidden" : R"( width="640" height="480")"),
                 qPrintable(video));
        if (live)
            QVERIFY(openingTag(file, R"(<button id="liveplay")").contains(" hidden"));
    }
    // Reads the saved page back into facts. The photo copy must still be b.jpg, the video's
    // poster, and the caption must come back as typed once its markup is decoded.
    const PageFacts facts = factsOfPage(readText(page));
    QCOMPARE(facts.photoCopy, "b.jpg");
    QCOMPARE(facts.source, "Trip/b.jpg");
    QCOMPARE(textOfMarkup(facts.text.caption), caption);
    editor_.reset();

    RecordingHost host;
    QCOMPARE(createAlbum({tree.request(), QCoreApplication::applicationDirPath()}, host).outcome,
             BuildOutcome::Completed);
    // The files were just written by the build, so the caption and title found now were carried
    // over from the saved pages.
    const PageFacts rebuilt = factsOfPage(readText(page));
    QCOMPARE(textOfMarkup(rebuilt.text.caption), caption);
    QCOMPARE(textOfMarkup(rebuilt.text.title), "Rocks at noon");
}

void TestEditor::altTextFollowsCaptionElseTitle_data()
{
    QTest::addColumn<bool>("oldPages"); // built before images had alt texts
    QTest::newRow("pages with alt texts") << false;
    QTest::newRow("old pages") << true;
}

// Both pages of the photo; a rebuild still reads the caption and the title typed.
void TestEditor::altTextFollowsCaptionElseTitle()
{
    QFETCH(bool, oldPages);
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    const QString page = album + "/Pages/b.htm", twin = album + "/Pages/b$H.htm";
    if (oldPages) {
        // The photo had no caption when built, so its alt text is the title b. The replacement
        // must succeed in both files, or the row for old pages would test new ones.
        for (const QString &file : {page, twin})
            QVERIFY(replaceInFile(file, R"( alt="b")", ""));
    }
    // Reads both files anew at each call, so the same check serves after a save and after a
    // rebuild. An image without an alt gives an empty text. The pattern itself contains a bracket
    // followed by a quote, which is why the raw string needs a delimiter of its own.
    const auto altTexts = [&] {
        const QRegularExpression alt(R"re(<img id="photo"[^>]* alt="([^"]*)")re");
        return QStringList{textOfMarkup(alt.match(readText(page)).captured(1)),
                           textOfMarkup(alt.match(readText(twin)).captured(1))};
    };
    // Both texts hold &, quotes and <, the characters that would break the attribute or the markup
    // if written as they are. The comparisons are made on the decoded texts.
    const QString caption = R"(Tom & "Jerry" <3)", title = R"(Rocks "at" noon & <b>)";
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    dialogs_->answers = {caption, title};
    command(editor, "captionAction");
    command(editor, "titleAction");
    command(editor, "saveAction");
    // The title was typed last, yet the caption is what counts as long as there is one.
    QCOMPARE(altTexts(), QStringList({caption, caption}));
    editor_.reset();

    RecordingHost host;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, QCoreApplication::applicationDirPath()}, host).outcome, BuildOutcome::Completed);
    const PageFacts facts = factsOfPage(readText(page));
    QCOMPARE(textOfMarkup(facts.text.caption), caption);
    QCOMPARE(textOfMarkup(facts.text.title), title);
    QCOMPARE(altTexts(), QStringList({caption, caption}));

    EditorWindow &again = open(page);
    waitForPage("photopage");
    dialogs_->answers = {QString()}; // the caption cleared: the title stands in
    command(again, "captionAction");
    command(again, "saveAction");
    QCOMPARE(altTexts(), QStringList({title, title}));
}

// Alt+C opens the real caption dialog, whose text takes no tab (Tab leaves it for OK) and
// whose Ctrl+Return is OK; Ctrl+S saves.
void TestEditor::keyboardAlone()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    const QString page = album + "/Pages/a.htm", twin = album + "/Pages/a$H.htm";
    // The scripted dialogs show no window to type into, so this test passes the real ones to the
    // editor.
    SystemDialogs system;
    EditorWindow &editor = open(page, &system);
    waitForPage("photopage");
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    bool typed = false, tabLeft = false, closedByCtrlReturn = false;
    // The real dialog is modal and waits in its own event loop, so lines after the key press can't
    // do the typing. A timer goes on firing inside that loop and does it from there.
    QTimer typist;
    connect(&typist, &QTimer::timeout, [&] {
        // Until the caption dialog is the active modal window, a tick does nothing and the next
        // one looks again.
        auto *dialog = qobject_cast<CaptionDialog *>(QApplication::activeModalWidget());
        if (!dialog || typed)
            return;
        // Set before the keys are sent, because the timer keeps ticking and the text must be typed
        // only once.
        typed = true;
        QWidget *box = QApplication::focusWidget();
        QTest::keyClicks(box, "On the quay");
        QTest::keyClick(box, Qt::Key_Tab);
        // If the text box took the Tab as a character, the focus would stay here and the caption
        // compared below would hold a tab.
        tabLeft = QApplication::focusWidget() != box;
        // Sent to whichever widget has the focus now, so Ctrl+Return is tried from outside the
        // text box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        closedByCtrlReturn = !dialog->isVisible();
        if (!closedByCtrlReturn)
            dialog->accept(); // so that the test goes on to say what failed
    });
    typist.start(20);
    QTest::keyClick(&editor, Qt::Key_C, Qt::AltModifier);
    // Being idle is not enough, since the editor may still be idle before the dialog has come up;
    // typed shows that it did.
    QVERIFY(waitUntil([&] { return typed && editor.idle(); }, 30000));
    QVERIFY2(tabLeft, "Tab stayed in the caption's text");
    QVERIFY(closedByCtrlReturn);
    QCOMPARE(innerText(*editor.shownPage, "caption").toString(), QString("On the quay"));
    editor.activateWindow(); // as a window manager does when the dialog closes; the test platform does not
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(waitUntil([&] { return editor.idle(); }, 30000));
    for (const QString &file : {page, twin})
        QVERIFY2(readText(file).contains(R"(<span id="caption">On the quay</span>)"), qPrintable(file));
}

// The album's own keys work in the editor as in a browser, through the editor's checks: → goes
// on, Space asks for the slide show, which the editor refuses as it refuses the button, and a
// caption not saved is asked about before ← leaves it.
void TestEditor::albumKeysMoveThroughTheEditor()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/Pages/a.htm");
    waitForPage("photopage");
    auto &browser = child<QWebEngineView>(editor, "view");
    // A failed check inside the lambda returns from the lambda only, so the key is not sent and
    // the wait after the call reports it.
    const auto press = [&](Qt::Key key) {
        editor.activateWindow();
        browser.setFocus();
        // The web view passes its focus on to an inner widget, and that is the one that takes the
        // keys.
        QWidget *page = browser.focusProxy();
        // The document hears of the focus a moment later; a key before that is lost.
        QVERIFY(waitUntil(
            [&] { return page->hasFocus() && evaluate(*editor.shownPage, "document.hasFocus()").toBool(); }, 10000));
        QTest::keyClick(page, key);
    };
    press(Qt::Key_Right);
    // The address comes first, because waitForPage alone would be content with the photo page
    // being left.
    QVERIFY(waitUntil([&] { return editor.shownPage->url().toLocalFile() == album + "/Pages/b.htm"; }, 10000));
    waitForPage("photopage");
    QVERIFY(waitUntil([&] { return editor.twinAddress().toLocalFile() == album + "/Pages/b$H.htm"; }, 10000));

    // Made after the step to b.htm, so a refusal in the log belongs to the Space key.
    NavigationLog log(*editor.shownPage);
    dialogs_->answers = {int(MessageAnswer::Ok)};
    press(Qt::Key_Space);
    QVERIFY(waitUntil([&] { return !dialogs_->asked.isEmpty(); }, 10000));
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Slide Show is disabled in edit mode."});
    QVERIFY(log.refused(album + "/Pages/b$H.htm"));

    // The first answer fills the caption dialog, the second declines to leave when ← asks about
    // the unsaved edit.
    dialogs_->answers = {"Typed, not saved", int(MessageAnswer::Cancel)};
    command(editor, "captionAction");
    press(Qt::Key_Left);
    // Three in all: the slide show message, the caption dialog and the question about saving.
    QVERIFY(waitUntil([&] { return dialogs_->asked.size() == 3; }, 10000));
    QCOMPARE(dialogs_->asked.last().message.text, QString("Do you want to save the changes to b.htm?"));
    QCOMPARE(editor.shownPage->url().toLocalFile(), album + "/Pages/b.htm");
    QCOMPARE(innerText(*editor.shownPage, "caption").toString(), QString("Typed, not saved"));
}

void TestEditor::toolbarShowsPicturesBesideTexts()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/album.htm");
    waitForPage("homepage");
    auto &toolbar = child<QToolBar>(editor, "toolbar");
    const QString icons = QCoreApplication::applicationDirPath() + "/icons/";
    const QList<std::pair<const char *, QString>> buttons = {{"saveAction", "save.png"},
                                                             {"captionAction", "caption.png"},
                                                             {"titleAction", "title.png"},
                                                             {"closeAction", "close.png"}};
    for (const auto &[name, picture] : buttons) {
        auto &action = child<QAction>(editor, name);
        // The result is null if the action has no button on the bar, so it is checked before its
        // style is read.
        auto *button = qobject_cast<QToolButton *>(toolbar.widgetForAction(&action));
        QVERIFY2(button && button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon, name);
        // Two QImages are equal only if format, size and pixels agree, so both sides are converted
        // to one format first.
        const QImage shown =
            action.icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown, QImage(icons + picture).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

void TestEditor::cancelledEditsChangeNothing()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/Pages/a.htm");
    waitForPage("photopage");
    // Gives the page a caption to lose; with none, a cancelled dialog that wiped it would go
    // unnoticed.
    dialogs_->answers = {"First caption"};
    command(editor, "captionAction");
    // One answer for each command below. The empty title is confirmed, not cancelled, and still
    // changes nothing, while an emptied caption counts as an edit, as
    // altTextFollowsCaptionElseTitle shows.
    dialogs_->answers = {Cancel, Cancel, ""};
    command(editor, "captionAction"); // the close box: the caption stays
    // The dialog starts from the caption on display, which has not been saved yet, and not from
    // the one in the file.
    QCOMPARE(dialogs_->asked.last().proposed, QString("First caption"));
    command(editor, "titleAction"); // Cancel
    command(editor, "titleAction"); // an emptied box
    QCOMPARE(innerText(*editor.shownPage, "caption").toString(), QString("First caption"));
    QCOMPARE(innerText(*editor.shownPage, "photoname").toString(), QString("a"));
    QCOMPARE(innerText(*editor.twinPage, "photoname").toString(), QString("a"));
}

void TestEditor::saveElsewhereThanOnAPhotoPageDoesNothing()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    // Read before the editor opens the page, so a write at any later point would show.
    const QByteArray home = bytesOf(album + "/album.htm");
    EditorWindow &editor = open(album + "/album.htm");
    waitForPage("homepage");
    // Both answers are for the two messages about caption and title. Saving comes first and must
    // ask nothing, which the check right after it confirms.
    dialogs_->answers = {int(MessageAnswer::Ok), int(MessageAnswer::Ok)};
    command(editor, "saveAction");
    QVERIFY(dialogs_->asked.isEmpty());
    command(editor, "captionAction");
    command(editor, "titleAction");
    QCOMPARE(dialogs_->messageTexts(),
             QStringList({"You can only change the caption on a photo page.",
                          "You can only change the title on a photo page."}));
    QCOMPARE(bytesOf(album + "/album.htm"), home);
}

void TestEditor::missingTwinStopsTheSave()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    const QString page = album + "/Pages/a.htm";
    // Removed before the editor opens, so the twin never loads; the page itself still opens and
    // takes edits.
    QFile::remove(album + "/Pages/a$H.htm");
    const QByteArray before = bytesOf(page);
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    dialogs_->answers = {"New caption", int(MessageAnswer::Ok)};
    command(editor, "captionAction");
    QCOMPARE(innerText(*editor.shownPage, "caption").toString(), QString("New caption"));
    command(editor, "saveAction");
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Sorry, the file can't be saved\nto this destination."});
    // The page could have been written, but a save reaches both files or neither, so it stays as
    // it was. The twin is not created anew either.
    QCOMPARE(bytesOf(page), before);
    QVERIFY(!QFile::exists(album + "/Pages/a$H.htm"));
    QVERIFY(editor.isVisible());
}

void TestEditor::photoMarkupStaysAsBuilt_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("saved as loaded") << false;
    QTest::newRow("caption and title edited") << true;
}

void TestEditor::photoMarkupStaysAsBuilt()
{
    QFETCH(bool, edited);
    PhotoTree tree;
    tree.addPhoto("Trip/large.jpg", 2400, 1600); // larger than the screen: the page shrinks it
    const QString album = buildAlbum(tree, QString(), QString(), tree.addSound("tune.wav"));
    const QString page = album + "/Pages/large.htm", twin = album + "/Pages/large$H.htm";
    const QString built = photoMarkup(page);
    // A pattern that finds nothing gives an empty string, and the comparisons after the save would
    // then pass with empty on both sides.
    QVERIFY(!built.isEmpty());
    QCOMPARE(photoMarkup(twin), built);
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    // The fitting script has sized the photo for the editing window. The twin has no window
    // (0x0): its photo is never sized to nothing.
    const QString sized = "(function () { var p = document.getElementById('photo');"
                          " return p.style.width !== '' || p.style.height !== ''; })()";
    // Saving before the script has sized the photo would prove nothing, as there would be no style
    // to leave out.
    QVERIFY(waitUntil([&] { return evaluate(*editor.shownPage, sized).toBool(); }, 10000));
    const QString none = "(function () { var p = document.getElementById('photo');"
                         " return p.style.width === '0px' || p.style.height === '0px'; })()";
    QCOMPARE(evaluate(*editor.twinPage, none).toBool(), false);
    // The sound waits for the reader, so the page shows its music button.
    QVERIFY(musicButtonHidden(page));
    QVERIFY(waitUntil(
        [&] { return evaluate(*editor.shownPage, "!document.getElementById('playsound').hidden").toBool(); }, 10000));
    if (edited) {
        dialogs_->answers = {"On the quay", "Harbour"};
        command(editor, "captionAction");
        command(editor, "titleAction");
    }
    command(editor, "saveAction");
    QVERIFY(dialogs_->messageTexts().isEmpty());
    // Only the alt text follows the caption.
    QVERIFY(built.contains(R"( alt="large")"));
    // The alt text was the photo's name, large, for want of a caption. After the edit it is the
    // new caption, and the rest of the element must match the build character for character.
    const QString expected = edited ? QString(built).replace(R"( alt="large")", R"( alt="On the quay")") : built;
    QCOMPARE(photoMarkup(page), expected);
    QCOMPARE(photoMarkup(twin), expected);
    QVERIFY(musicButtonHidden(page) && musicButtonHidden(twin));
    // The album's shared script stays linked, so the saved pages fit and take keys as before.
    for (const QString &file : {page, twin})
        QVERIFY2(readText(file).contains(R"(<script src="..\Styles\album.js" defer=""></script>)"), qPrintable(file));
    if (edited)
        QVERIFY(readText(twin).contains(R"(<span id="caption">On the quay</span>)"));
    editor_.reset();

    const QVariantMap shown = photoInView(twin); // as the slide show shows it
    // The map is empty if the page didn't load in time, and then this check fails too.
    QVERIFY2(shown.value("loaded").toBool(), "the photo did not load");
    QVERIFY2(shown.value("width").toDouble() > 0, qPrintable(shown.value("width").toString()));
}

void TestEditor::savesTheCharactersItRead_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("declared");
    // A short word as the page's only text beyond ASCII: undeclared, Chromium guesses a legacy
    // code page for it.
    for (const bool declared : {true, false}) {
        // Fills the %s of the row names, so the three texts give six rows, such as "photo Zoë" and
        // "photo Zoë, built before pages declared UTF-8".
        const char *const when = declared ? "" : ", built before pages declared UTF-8";
        QTest::addRow("title Noël%s", when) << "Noël"
                                            << "a" << declared;
        QTest::addRow("photo Zoë%s", when) << "Test Album"
                                           << "Zoë" << declared;
        QTest::addRow("photo Straße%s", when) << "Test Album"
                                              << "Straße" << declared;
    }
}

// Saves without an edit, so a character that differs afterwards was changed by reading or writing
// alone.
void TestEditor::savesTheCharactersItRead()
{
    QFETCH(QString, title);
    QFETCH(QString, photo);
    QFETCH(bool, declared);
    PhotoTree tree;
    tree.addPhoto("Trip/" + photo + ".jpg");
    const QString album = buildAlbum(tree, QString(), title);
    const QStringList files{album + "/Pages/" + photo + ".htm", album + "/Pages/" + photo + "$H.htm"};
    if (!declared) {
        for (const QString &file : files)
            QVERIFY(removeCharsetDeclaration(file));
    }
    EditorWindow &editor = open(files.first());
    waitForPage("photopage");
    command(editor, "saveAction");
    QVERIFY(dialogs_->asked.isEmpty());
    // Compared as bytes, because a misreading would otherwise hide. The ë is C3 AB in UTF-8; read
    // as Windows-1252 it becomes the two characters Ã«, which are saved as C3 83 C2 AB.
    const QByteArray titleLine = ("<title>" + title + "</title>").toUtf8();
    const QByteArray photoName = (R"(id="photoname">)" + photo + "</p>").toUtf8();
    for (const QString &file : files) {
        const QByteArray saved = bytesOf(file);
        QVERIFY2(saved.contains(titleLine) && saved.contains(photoName), saved.constData());
        // The save neither adds a declaration to a page without one nor drops the one that is
        // there.
        QCOMPARE(saved.contains("charset=utf-8"), declared);
    }
}

void TestEditor::failedWriteLeavesBothPagesWhole_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("fullDisk");
    // A page whose name leaves no room for the temporary file beside it: the write fails
    // even for a user who may write anywhere. Its twin's name is 254 long.
    QTest::newRow("no room for a temporary file") << QString(248, 'x') + ".jpg" << false;
    QTest::newRow("full disk") << "c.jpg" << true;
}

void TestEditor::failedWriteLeavesBothPagesWhole()
{
    QFETCH(QString, photo);
    QFETCH(bool, fullDisk);
    PhotoTree tree;
    tree.addPhoto("Trip/" + photo);
    const QString album = buildAlbum(tree);
    // chopped(4) takes off ".jpg". For the long name that leaves 248 characters, so the page's
    // name has 252 and the twin's 254. Both fit the 255 that common file systems allow, but a
    // further ending of more than three characters on the page's name does not.
    const QString page = album + "/Pages/" + photo.chopped(4) + ".htm";
    const QString twin = album + "/Pages/" + photo.chopped(4) + "$H.htm";
    const QByteArray pageBefore = bytesOf(page), twinBefore = bytesOf(twin);
    // Unreadable files would give empty arrays, and the comparisons after the failed save would
    // pass without a file to compare.
    QVERIFY(!pageBefore.isEmpty() && !twinBefore.isEmpty());
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    dialogs_->answers = {"Caption that cannot be kept", int(MessageAnswer::Ok)};
    command(editor, "captionAction");
    {
        // The limit is made only for the full disk row and lives only for this block. Building the
        // album and loading the pages come before it, so that only the save meets it.
        std::optional<FileSizeLimit> full;
        if (fullDisk) {
            full.emplace(1024); // smaller than either page
            QVERIFY(full->active());
        }
        command(editor, "saveAction");
    }
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Sorry, the file can't be saved\nto this destination."});
    QCOMPARE(bytesOf(page), pageBefore);
    QCOMPARE(bytesOf(twin), twinBefore);
    // Hidden files are listed too, since a temporary file may be a hidden one.
    const QStringList leftovers =
        QDir(album + "/Pages").entryList({"*.tmp", "*.XXXXXX", "*~"}, QDir::Files | QDir::Hidden);
    QVERIFY(leftovers.isEmpty());
}

void TestEditor::pageChangedOnDiskIsReplacedOnlyWhenAllowed_data()
{
    QTest::addColumn<QStringList>("changed"); // changed on disk after the editor loaded them
    QTest::addColumn<int>("answer");
    QTest::newRow("page, replaced") << QStringList{"b.htm"} << int(MessageAnswer::Yes);
    QTest::newRow("page, kept") << QStringList{"b.htm"} << int(MessageAnswer::No);
    QTest::newRow("twin, kept") << QStringList{"b$H.htm"} << int(MessageAnswer::No);
    // Both files have changed, yet one question is expected, naming the first of them; a Yes to it
    // covers the twin as well.
    QTest::newRow("both (a rebuild), replaced") << QStringList{"b.htm", "b$H.htm"} << int(MessageAnswer::Yes);
}

void TestEditor::pageChangedOnDiskIsReplacedOnlyWhenAllowed()
{
    QFETCH(QStringList, changed);
    QFETCH(int, answer);
    PhotoTree tree;
    const QString pages = buildAlbum(tree) + "/Pages/";
    EditorWindow &editor = open(pages + "b.htm");
    waitForPage("photopage");
    // Changed only after the editor has loaded both pages, as the question is about a change since
    // then. The comment added at the end leaves the page's content alone.
    for (const QString &name : changed)
        QVERIFY(writeBytes(pages + name, bytesOf(pages + name) + "<!-- rebuilt -->\r\n"));
    // Read after the change, so that after a No the files must still hold the added comment.
    const QByteArray page = bytesOf(pages + "b.htm"), twin = bytesOf(pages + "b$H.htm");
    dialogs_->answers = {"New caption", answer};
    command(editor, "captionAction");
    command(editor, "saveAction");
    // The list must match as a whole: one message even if both files have changed, and no second
    // one about the twin.
    QCOMPARE(dialogs_->messageTexts(),
             QStringList{"The page " + changed.first()
                         + " has changed on disk since it was opened.\nReplace it with the page shown here?"});
    const MessageRequest &question = dialogs_->asked.last().message;
    QCOMPARE(question.title, QString("Lumifolio"));
    QVERIFY(question.icon == MessageIcon::Question && question.buttons == MessageButtons::YesNo);
    if (answer == int(MessageAnswer::No)) {
        QCOMPARE(bytesOf(pages + "b.htm"), page);
        QCOMPARE(bytesOf(pages + "b$H.htm"), twin);
        return;
    }
    for (const QString name : {"b.htm", "b$H.htm"})
        QVERIFY2(readText(pages + name).contains(R"(<span id="caption">New caption</span>)"), qPrintable(name));
    command(editor, "saveAction"); // what the editor wrote itself is no change on disk
    // The caption dialog and the one question from the first save; a third entry would mean that
    // the second save had asked again.
    QCOMPARE(dialogs_->asked.size(), 2);
}

void TestEditor::notAnAlbumPageClosesTheEditor_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("a page of another program") << true;
    QTest::newRow("a file that is not there") << false;
}

void TestEditor::notAnAlbumPageClosesTheEditor()
{
    QFETCH(bool, exists);
    PhotoTree tree;
    // Both rows expect the same outcome: a page without the album's marks and a path with no file
    // get the same message, and the editor closes.
    const QString path = exists ? tree.addFile("other/page.htm", "<html><body><p>Hello</p></body></html>")
                                : tree.root() + "/nothing/album.htm";
    dialogs_->answers = {int(MessageAnswer::Ok)};
    EditorWindow &editor = open(path);
    QVERIFY(waitUntil([&] { return !dialogs_->asked.isEmpty(); }, 30000));
    QCOMPARE(dialogs_->messageTexts(), QStringList{"You have not selected a Lumifolio album page."});
    QVERIFY(dialogs_->asked.first().message.icon == MessageIcon::Warning);
    // The editor closes by itself once the message is answered, with the result of a rejected
    // dialog; the test doesn't close it.
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(QDialog::Rejected));
}

void TestEditor::openForEditEndsInANewWindow()
{
    PhotoTree tree;
    const QString page = tree.addFile("other/page.htm", "<html><body>Not an album</body></html>");
    QTemporaryDir store;
    // The preferences are kept in a temporary folder declared before them, so the folder is
    // removed only after they are gone.
    Preferences preferences(store.path());
    MainWindow window(*dialogs_, preferences, QCoreApplication::applicationDirPath());
    // The title and the editing made available here are what the window must have lost at the end;
    // starting from an empty window, the checks below would prove nothing.
    child<QLineEdit>(window, "albumTitleEdit").setText("Trip");
    window.setEditingAvailable(true);
    // The path answers the request for a file to open, and the Ok answers the editor's message
    // that it is no album page.
    dialogs_->answers = {page, int(MessageAnswer::Ok)};
    child<QAction>(window, "openForEditAction").trigger(); // returns once the editor has closed itself
    QCOMPARE(dialogs_->messageTexts(), QStringList{"You have not selected a Lumifolio album page."});
    QVERIFY(window.picked().homePagePath.isEmpty() && child<QLineEdit>(window, "albumTitleEdit").text().isEmpty());
    QVERIFY(!child<QMenu>(window, "editMenu").isEnabled());
}

// The answers stand in the order of the questions, and messages lists those questions in the same
// order. saved tells whether both files take the edit, left whether the editor closes or moves to
// another page.
void TestEditor::unsavedEditsAreAskedAboutOnLeaving_data()
{
    QTest::addColumn<QString>("way");     // see leave()
    QTest::addColumn<QString>("command"); // the edit made first, if any
    QTest::addColumn<QString>("typed");   // into the caption dialog or the title box
    QTest::addColumn<QString>("fault");   // what stands in the save's way
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("left");
    const int yes = int(MessageAnswer::Yes), no = int(MessageAnswer::No), cancel = int(MessageAnswer::Cancel);
    const QString question = "Do you want to save the changes to a.htm?";
    const QString replace =
        "The page a.htm has changed on disk since it was opened.\nReplace it with the page shown here?";
    const QString failed = "Sorry, the file can't be saved\nto this destination.";
    const QString caption = "captionAction", title = "titleAction", typed = "On the quay";
    const QString none;
    QTest::newRow("Next, Yes") << "Next" << caption << typed << none << QVariantList{yes} << QStringList{question}
                               << true << true;
    QTest::newRow("Next, No") << "Next" << caption << typed << none << QVariantList{no} << QStringList{question}
                              << false << true;
    QTest::newRow("Next, Cancel") << "Next" << caption << typed << none << QVariantList{cancel} << QStringList{question}
                                  << false << false;
    QTest::newRow("Home, title, Yes") << "Home Page" << title << typed << none << QVariantList{yes}
                                      << QStringList{question} << true << true;
    QTest::newRow("Close, Yes") << "Close" << caption << typed << none << QVariantList{yes} << QStringList{question}
                                << true << true;
    QTest::newRow("Alt+L, title, No") << "Alt+L" << title << typed << none << QVariantList{no} << QStringList{question}
                                      << false << true;
    QTest::newRow("Esc, Cancel") << "Esc" << caption << typed << none << QVariantList{cancel} << QStringList{question}
                                 << false << false;
    QTest::newRow("close box, title, Cancel")
        << "close box" << title << typed << none << QVariantList{cancel} << QStringList{question} << false << false;
    // The first answer agrees to save, the second declines to replace the changed file. With
    // nothing written, the editor stays so that the edit is not lost.
    QTest::newRow("Next, Yes, replacing declined")
        << "Next" << caption << typed << "changed on disk" << QVariantList{yes, no} << QStringList{question, replace}
        << false << false;
    QTest::newRow("Close, Yes, save fails")
        << "Close" << caption << typed << "no twin" << QVariantList{yes, int(MessageAnswer::Ok)}
        << QStringList{question, failed} << false << false;
    QTest::newRow("Next, nothing edited")
        << "Next" << none << none << none << QVariantList{} << QStringList{} << false << true;
    // The dialog is confirmed with the empty caption the page already has. Such an edit changes
    // nothing, so no question follows; the row with the title a is the same case.
    QTest::newRow("close box, caption left as it was")
        << "close box" << caption << none << none << QVariantList{} << QStringList{} << false << true;
    QTest::newRow("Esc, title left as it was")
        << "Esc" << title << "a" << none << QVariantList{} << QStringList{} << false << true;
}

void TestEditor::unsavedEditsAreAskedAboutOnLeaving()
{
    QFETCH(QString, way);
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, fault);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    QFETCH(bool, left);
    PhotoTree tree;
    const QString pages = buildAlbum(tree) + "/Pages/";
    const QStringList files{pages + "a.htm", pages + "a$H.htm"};
    // Removed before the editor opens, while the change on disk further down has to wait until the
    // page has loaded.
    if (fault == "no twin")
        QVERIFY(QFile::remove(files.last()));
    EditorWindow &editor = open(files.first());
    waitForPage("photopage");
    if (fault == "changed on disk")
        QVERIFY(writeBytes(files.first(), bytesOf(files.first()) + "<!-- rebuilt -->\r\n"));
    // Taken after the fault was set up, as this is the state an unsaved page must keep. A removed
    // twin reads as empty here and again at the end.
    const QByteArray page = bytesOf(files.first()), twin = bytesOf(files.last());
    const QString element = command == "titleAction" ? "photoname" : "caption";
    if (!command.isEmpty()) {
        dialogs_->answers = {typed};
        // The column fetched as command hides the helper of that name, hence the explicit this.
        this->command(editor, qPrintable(command));
    }
    const bool navigates = way == "Next" || way == "Home Page";
    // Whether the editor closed or went to another page, once the questions expected were asked
    // (a navigation's, after the browser has had its answer). A page that stays is watched for a while.
    const auto hasLeft = [&](qsizetype questions, bool expected) {
        // The result is not looked at: if too few questions come, the comparison of the messages
        // in the test tells which.
        waitUntil([&] { return dialogs_->messageTexts().size() >= questions && editor.idle(); }, 10000);
        if (!navigates)
            return !editor.isVisible();
        // A page expected to go gets 30 seconds, and the wait ends as soon as it has gone. One
        // expected to stay is watched for the full 2 seconds, so a late departure is still seen.
        return waitUntil([&] { return editor.shownPage->url().fileName() != "a.htm"; }, expected ? 30000 : 2000);
    };
    // Queued only now, as the edit has used up its own answer and leaving must find nothing but
    // these.
    dialogs_->answers = answers;
    leave(way);
    QCOMPARE(hasLeft(messages.size(), left), left);
    QCOMPARE(dialogs_->messageTexts(), messages);
    // An answer left over would mean a question that was expected but not asked.
    QVERIFY(dialogs_->answers.isEmpty());
    if (!messages.isEmpty()) {
        // Entry 0 is the dialog of the edit, so entry 1 is the question about saving. Rows without
        // messages skip this, having no such entry.
        const MessageRequest &question = dialogs_->asked.at(1).message;
        QCOMPARE(question.title, QString("Lumifolio"));
        QVERIFY(question.buttons == MessageButtons::YesNoCancel);
    }
    if (navigates && left)
        QCOMPARE(editor.shownPage->url().fileName(), way == "Next" ? QString("b.htm") : QString("album.htm"));
    if (saved) {
        // The pattern stops at the next <, so it fits the caption's span as well as the title's
        // paragraph.
        for (const QString &file : files)
            QVERIFY2(readText(file).contains(QString(R"(id="%1">%2<)").arg(element, typed)), qPrintable(file));
    } else {
        QCOMPARE(bytesOf(files.first()), page);
        QCOMPARE(bytesOf(files.last()), twin);
    }
    if (left)
        return;
    // Still on the page with the edit on display, and still unsaved: leaving again asks again.
    QCOMPARE(innerText(*editor.shownPage, element).toString(), typed);
    dialogs_->answers = {int(MessageAnswer::No)};
    leave(way);
    // One question more than before. In the row where replacing is declined, for example, two were
    // asked the first time and the third comes now, with No as its answer.
    QVERIFY(hasLeft(messages.size() + 1, true));
    QCOMPARE(dialogs_->messageTexts().last(), messages.first());
}

void TestEditor::questionInQtsOwnBox_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Return: Yes, the default") << "Return" << true << true;
    QTest::newRow("No") << "No" << false << true;
    // Dismissing the box by Esc or by its close button counts as Cancel: the editor stays open and
    // nothing is written.
    QTest::newRow("Esc: Cancel") << "Esc" << false << false;
    QTest::newRow("close box: Cancel") << "close box" << false << false;
}

void TestEditor::questionInQtsOwnBox()
{
    QFETCH(QString, press);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    PhotoTree tree;
    const QString page = buildAlbum(tree) + "/Pages/a.htm";
    SystemMessageBoxes dialogs;
    EditorWindow &editor = open(page, &dialogs);
    waitForPage("photopage");
    // Only the caption is scripted; the question about saving comes up as a real message box.
    dialogs.answers = {"On the quay"};
    command(editor, "captionAction");

    QString shown;
    QMessageBox::StandardButtons buttons;
    QTimer presser;
    // The box holds up the command until it is answered, so the pressing is done by a timer that
    // fires while the box waits.
    connect(&presser, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The text noted from the box also serves as the sign that it was pressed, so later ticks
        // leave things alone.
        if (!box || !shown.isEmpty())
            return;
        // Text and buttons are copied before the press, since the box may be gone once it has been
        // answered.
        shown = box->text();
        buttons = box->standardButtons();
        if (press == "No")
            box->button(QMessageBox::No)->click();
        else if (press == "close box")
            box->close();
        else
            QTest::keyClick(box, press == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
    });
    presser.start(20);
    command(editor, "closeAction"); // returns when the box has closed
    QCOMPARE(shown, QString("Do you want to save the changes to a.htm?"));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(editor.isVisible(), !closed);
    // Only Return, which takes the default Yes, writes the caption; after the other three the file
    // must not hold it.
    QCOMPARE(readText(page).contains(R"(<span id="caption">On the quay</span>)"), saved);
}

// The class with Q_OBJECT is defined in a .cpp, so the output of moc is included at the end, where
// the class is already known.
QTEST_MAIN(TestEditor)
#include "test_editor.moc"
