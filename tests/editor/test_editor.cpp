#include "build/album_build.h"
#include "editor/editor_window.h"
#include "preview/browser_page.h"
#include "scripted_dialogs.h"
#include "settings/registry.h"
#include "ui/main_window.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"
#include "support/wait.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QFileInfo>
#include <QtTest>

class TestEditor : public QObject {
    Q_OBJECT
public:
    // WebEngine wants this before the application object exists.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void init();
    void cleanup();
    void browsesTheAlbumAndLoadsTheTwinOfPhotoPages();
    void slideShowIsRefused();
    void twinStaysWhileTheSlideShowWouldMoveOn();
    void captionAndTitleReachBothFiles();
    void cancelledEditsChangeNothing();
    void saveElsewhereThanOnAPhotoPageDoesNothing();
    void missingTwinStopsTheSave();
    void failedWriteLeavesThePageWhole();
    void notAnAlbumPageClosesTheEditor_data();
    void notAnAlbumPageClosesTheEditor();
    void openForEditEndsInANewWindow();

private:
    // Builds the album of the tree: section Trip with a.jpg and b.jpg, plus whatever was added.
    QString buildAlbum(PhotoTree &tree, const QString &albumFolder = QString());
    EditorWindow &open(const QString &path);
    void waitForPage(const QString &pageType);
    void click(const QString &selector);

    QScopedPointer<ScriptedDialogs> dialogs_;
    QScopedPointer<EditorWindow> editor_;
    QString captionBuffer_;
};

namespace {

const QVariant Cancel;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestEditor::init()
{
    dialogs_.reset(new ScriptedDialogs);
    captionBuffer_.clear();
}

void TestEditor::cleanup()
{
    editor_.reset();
}

QString TestEditor::buildAlbum(PhotoTree &tree, const QString &albumFolder)
{
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    AlbumSettings settings = tree.settings();
    if (!albumFolder.isEmpty()) {
        QDir().mkpath(albumFolder);
        settings.AlbumFolder = albumFolder;
        settings.HomePagePath = albumFolder + "/album.htm";
    }
    RecordingHost host;
    if (CreateAlbum(settings, tree.form(), host, QCoreApplication::applicationDirPath()) != BuildOutcome::Completed)
        qFatal("the album for the test could not be built");
    return settings.AlbumFolder;
}

EditorWindow &TestEditor::open(const QString &path)
{
    editor_.reset(new EditorWindow(*dialogs_, path, captionBuffer_, QString()));
    editor_->show();
    return *editor_;
}

void TestEditor::waitForPage(const QString &pageType)
{
    QVERIFY2(WaitUntil([&] { return editor_->page1->metaContent("pagetype").toString() == pageType; }, 30000),
             qPrintable("no " + pageType + " came"));
    if (pageType == "photopage")
        QVERIFY(WaitUntil([&] { return editor_->twinLoaded(); }, 30000));
}

void TestEditor::click(const QString &selector)
{
    editor_->page1->evaluate(QString("document.querySelector('%1').click()").arg(selector));
}

void TestEditor::browsesTheAlbumAndLoadsTheTwinOfPhotoPages()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/album.htm");
    waitForPage("homepage");
    QVERIFY(editor.twinAddress().isEmpty());
    click(R"(a[href*="Sections"])");
    waitForPage("categorypage");
    click(R"(a[href*="b.htm"])");
    waitForPage("photopage");
    QCOMPARE(editor.twinAddress().toLocalFile(), album + "/Pages/b$H.htm");
    QCOMPARE(editor.WebBrowser2->metaContent("pagetype").toString(), QString("slideshowpage"));
    click(R"(a[title="Previous"])");
    waitForPage("photopage");
    QVERIFY(WaitUntil([&] { return editor.twinAddress().toLocalFile() == album + "/Pages/a$H.htm"; }, 30000));
    QVERIFY(dialogs_->asked.isEmpty());
    QVERIFY(editor.isVisible());
}

void TestEditor::slideShowIsRefused()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/Pages/a.htm");
    waitForPage("photopage");
    dialogs_->answers = {int(MessageAnswer::Ok)};
    click(R"(a[title="Start Slide Show"])");
    QVERIFY(WaitUntil([&] { return !dialogs_->asked.isEmpty(); }, 10000));
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Slide Show is disabled in edit mode."});
    QVERIFY(dialogs_->asked.first().message.icon == MessageIcon::Information);
    WaitUntil([] { return false; }, 500);
    QCOMPARE(editor.page1->url().toLocalFile(), album + "/Pages/a.htm");
    QCOMPARE(editor.page1->metaContent("pagetype").toString(), QString("photopage"));
}

void TestEditor::twinStaysWhileTheSlideShowWouldMoveOn()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/Pages/a.htm");
    waitForPage("photopage");
    WaitUntil([] { return false; }, 6500); // the twin's own refresh would have moved on after 5 seconds
    QCOMPARE(editor.WebBrowser2->url().toLocalFile(), album + "/Pages/a$H.htm");
    QCOMPARE(editor.WebBrowser2->innerText("photoname").toString(), QString("a"));
}

void TestEditor::captionAndTitleReachBothFiles()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree, tree.root() + "/My Albums/Åland trip #1 50%");
    const QString page = album + "/Pages/b.htm", twin = album + "/Pages/b$H.htm";
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    dialogs_->answers = {"A windy day on the rocks", "Rocks at noon"};
    editor.btnCaption->trigger();
    editor.btnTitle->trigger();
    QCOMPARE(dialogs_->asked.at(0).kind, QString("caption"));
    QCOMPARE(dialogs_->asked.at(1).prompt, QString("Photgraph Title"));
    QCOMPARE(dialogs_->asked.at(1).message.title, QString("Lumifolio"));
    QCOMPARE(dialogs_->asked.at(1).proposed, QString("b"));
    editor.btnSave->trigger();
    QCOMPARE(dialogs_->asked.size(), 2); // no message: saved
    for (const QString &file : {page, twin}) {
        const QString text = readText(file);
        QVERIFY2(text.contains(R"(<span id="caption">A windy day on the rocks</span>)"), qPrintable(file));
        QVERIFY2(text.contains(R"(id="photoname">Rocks at noon</p>)"), qPrintable(file));
        QVERIFY(text.endsWith("</html>\r\n"));
    }
    QVERIFY(readText(page).contains(R"(content="photopage")") && readText(twin).contains("refresh"));

    EditorWindow &again = open(page); // reopened: the edits are there on both pages
    waitForPage("photopage");
    QCOMPARE(again.page1->innerText("caption").toString(), QString("A windy day on the rocks"));
    QCOMPARE(again.WebBrowser2->innerText("photoname").toString(), QString("Rocks at noon"));
    QCOMPARE(again.WebBrowser2->innerText("Caption").toString(), QString("A windy day on the rocks"));
}

void TestEditor::cancelledEditsChangeNothing()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    EditorWindow &editor = open(album + "/Pages/a.htm");
    waitForPage("photopage");
    dialogs_->answers = {"First caption"};
    editor.btnCaption->trigger();
    dialogs_->answers = {Cancel, Cancel, ""};
    editor.btnCaption->trigger(); // the close box: the caption stays
    QCOMPARE(dialogs_->asked.last().proposed, QString("First caption"));
    editor.btnTitle->trigger(); // Cancel
    editor.btnTitle->trigger(); // an emptied box
    QCOMPARE(editor.page1->innerText("caption").toString(), QString("First caption"));
    QCOMPARE(editor.page1->innerText("photoname").toString(), QString("a"));
    QCOMPARE(editor.WebBrowser2->innerText("photoname").toString(), QString("a"));
}

void TestEditor::saveElsewhereThanOnAPhotoPageDoesNothing()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    const QByteArray home = bytesOf(album + "/album.htm");
    EditorWindow &editor = open(album + "/album.htm");
    waitForPage("homepage");
    dialogs_->answers = {int(MessageAnswer::Ok), int(MessageAnswer::Ok)};
    editor.btnSave->trigger();
    QVERIFY(dialogs_->asked.isEmpty());
    editor.btnCaption->trigger();
    editor.btnTitle->trigger();
    QCOMPARE(dialogs_->messageTexts(), QStringList({"You can only change the caption on a photo page.",
                                                    "You can only change the title on a photo page."}));
    QCOMPARE(bytesOf(album + "/album.htm"), home);
}

void TestEditor::missingTwinStopsTheSave()
{
    PhotoTree tree;
    const QString album = buildAlbum(tree);
    const QString page = album + "/Pages/a.htm";
    QFile::remove(album + "/Pages/a$H.htm");
    const QByteArray before = bytesOf(page);
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    dialogs_->answers = {"New caption", int(MessageAnswer::Ok)};
    editor.btnCaption->trigger();
    QCOMPARE(editor.page1->innerText("caption").toString(), QString("New caption"));
    editor.btnSave->trigger();
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Sorry, the file can't be saved\nto this destination."});
    QCOMPARE(bytesOf(page), before);
    QVERIFY(!QFile::exists(album + "/Pages/a$H.htm"));
    QVERIFY(editor.isVisible());
}

void TestEditor::failedWriteLeavesThePageWhole()
{
    // A page whose name leaves no room for the temporary file beside it: the write fails
    // even for a user who may write anywhere.
    PhotoTree tree;
    const QString longName = QString(248, 'x') + ".jpg"; // its twin's name is 254 long
    tree.addPhoto("Trip/" + longName);
    const QString album = buildAlbum(tree);
    const QString page = album + "/Pages/" + longName.chopped(4) + ".htm";
    const QByteArray before = bytesOf(page);
    QVERIFY(!before.isEmpty());
    EditorWindow &editor = open(page);
    waitForPage("photopage");
    dialogs_->answers = {"Caption that cannot be kept", int(MessageAnswer::Ok)};
    editor.btnCaption->trigger();
    editor.btnSave->trigger();
    QCOMPARE(dialogs_->messageTexts(), QStringList{"Sorry, the file can't be saved\nto this destination."});
    QCOMPARE(bytesOf(page), before);
    const QStringList leftovers = QDir(album + "/Pages").entryList({"*.tmp", "*.XXXXXX", "*~"}, QDir::Files | QDir::Hidden);
    QVERIFY(leftovers.isEmpty());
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
    const QString path = exists ? tree.addFile("other/page.htm", "<html><body><p>Hello</p></body></html>")
                                : tree.root() + "/nothing/album.htm";
    dialogs_->answers = {int(MessageAnswer::Ok)};
    EditorWindow &editor = open(path);
    QVERIFY(WaitUntil([&] { return !dialogs_->asked.isEmpty(); }, 30000));
    QCOMPARE(dialogs_->messageTexts(), QStringList{"You have not selected a Lumifolio album page."});
    QVERIFY(dialogs_->asked.first().message.icon == MessageIcon::Warning);
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(QDialog::Rejected));
}

void TestEditor::openForEditEndsInANewWindow()
{
    PhotoTree tree;
    const QString page = tree.addFile("other/page.htm", "<html><body>Not an album</body></html>");
    QTemporaryDir store;
    Registry registry(store.path(), nullptr);
    MainWindow window(*dialogs_, registry, QCoreApplication::applicationDirPath());
    window.txtAlbumName->setText("Trip");
    window.setEditingAvailable(true);
    dialogs_->answers = {page, int(MessageAnswer::Ok)};
    window.mnuFileOpen->trigger(); // returns once the editor has closed itself
    QCOMPARE(dialogs_->messageTexts(), QStringList{"You have not selected a Lumifolio album page."});
    QVERIFY(window.Settings.HomePagePath.isEmpty() && window.txtAlbumName->text().isEmpty());
    QVERIFY(!window.mnuEdit->isEnabled());
}

QTEST_MAIN(TestEditor)
#include "test_editor.moc"
