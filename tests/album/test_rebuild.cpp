/*
 * Builds an album from a small photo tree, changes the tree or the finished pages, builds again
 * into the same album and checks what the second build kept, renamed or removed. The cases cover
 * text typed into pages, a renamed photo, and files left behind by photos that are gone. Free
 * helpers run createAlbum, edit pages as the editor would, and look for markup in both pages of a
 * photo, the plain one and its $H twin. Each test makes a PhotoTree of its own, so the order of
 * the tests does not matter.
 */
#include "album/build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QtTest>

using namespace lumifolio;

class TestRebuild : public QObject {
    Q_OBJECT
private slots:
    void typedCaptionsAndTitlesSurvive_data();
    void typedCaptionsAndTitlesSurvive();
    void renamedPhotoGetsItsNewTitle();
    void filesOfPhotosGoneAreListedAndRemovedOnRequest_data();
    void filesOfPhotosGoneAreListedAndRemovedOnRequest();
};

namespace {

// Answers the question about files of photos no longer in the tree as told.
class StaleAnsweringHost : public RecordingHost {
public:
    bool removeAnswer = false;
    // One entry per question, so an empty list means the build did not ask at all.
    QList<int> staleAsked;
    bool removeStale(int count) override
    {
        staleAsked << count;
        return removeAnswer;
    }
};

void build(const PhotoTree &tree, RecordingHost &host, bool removeStale = false)
{
    AlbumRequest request = tree.request();
    request.removeStale = removeStale;
    // A failed QCOMPARE returns from this helper alone. The calling test goes on, so a later
    // failure there may only follow from this one.
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
}

void build(const PhotoTree &tree)
{
    RecordingHost host;
    build(tree, host);
}

// What the editor's Save leaves in both pages of a photo: the caption and title as markup.
void typeInto(const PhotoTree &tree, const QString &pageStem, const QString &caption, const QString &title,
              const QString &derivedTitle)
{
    for (const QString &page : {pageStem + ".htm", pageStem + "$H.htm"}) {
        const QString path = tree.album() + "/Pages/" + page;
        // The text searched for is an empty caption span, so this fits a page into which no
        // caption has been typed yet.
        QVERIFY2(replaceInFile(path, R"(<span id="caption"></span>)", R"(<span id="caption">)" + caption + "</span>"),
                 qPrintable(path));
        QVERIFY2(
            replaceInFile(path, R"(id="photoname">)" + derivedTitle + "</p>", R"(id="photoname">)" + title + "</p>"),
            qPrintable(path));
    }
}

bool pagesHold(const PhotoTree &tree, const QString &pageStem, const QString &markup)
{
    return readText(tree.album() + "/Pages/" + pageStem + ".htm").contains(markup)
        && readText(tree.album() + "/Pages/" + pageStem + "$H.htm").contains(markup);
}

} // namespace

void TestRebuild::typedCaptionsAndTitlesSurvive_data()
{
    QTest::addColumn<bool>("pagesRecordTheirPhoto");
    QTest::newRow("matched by the photo's path") << true;
    QTest::newRow("pages from before the path was recorded, matched by name") << false;
}

// Two photos named IMG_1.JPG; a third added in a folder met earlier shifts their album names.
// The typed text follows each photo, whatever its page is called now.
void TestRebuild::typedCaptionsAndTitlesSurvive()
{
    QFETCH(bool, pagesRecordTheirPhoto);
    PhotoTree tree;
    tree.addPhoto("B/IMG_1.JPG");
    tree.addPhoto("C/IMG_1.JPG");
    tree.addPhoto("C/Noël.jpg");
    build(tree);
    // The caption is already markup. A build that escaped it again would turn &amp; into &amp;amp;
    // and fail the checks below.
    const QString caption = "Zoë &amp; the &lt;b&gt; tag<br>second line";
    // C's photo is the second IMG_1, so its pages are called IMG_1~2, yet its title still derives
    // from the photo's own name, IMG_1.
    typeInto(tree, "IMG_1~2", caption, "From C", "IMG_1");
    typeInto(tree, "Noël", "Straße", "Noël &amp; Co", "Noël");
    // Without the recorded path a page can be matched by its name alone, so this row adds no
    // photo: the names must still mean the same photos.
    if (!pagesRecordTheirPhoto) {
        for (const QString &page : QDir(tree.album() + "/Pages").entryList(QDir::Files)) {
            const QString path = tree.album() + "/Pages/" + page;
            QString text = readText(path);
            // The line end belongs to the pattern, so the whole line goes and no blank one is left
            // in the page.
            text.remove(QRegularExpression(R"(<meta name="source" content="[^"]*">\r\n)"));
            QVERIFY(writeText(path, text));
        }
    } else {
        tree.addPhoto("A/IMG_1.JPG"); // now B's is IMG_1~2 and C's IMG_1~3
    }
    build(tree);
    const QString cPage = pagesRecordTheirPhoto ? "IMG_1~3" : "IMG_1~2";
    QVERIFY(pagesHold(tree, cPage, R"(<span id="caption">)" + caption + "</span>"));
    QVERIFY(pagesHold(tree, cPage, R"(id="photoname">From C</p>)"));
    QVERIFY(pagesHold(tree, "Noël", R"(<span id="caption">Straße</span>)"));
    QVERIFY(pagesHold(tree, "Noël", R"(id="photoname">Noël &amp; Co</p>)"));
    if (pagesRecordTheirPhoto) {
        // B's photo has taken over the name that C's pages had. Its empty caption and derived
        // title show that typed text does not stay with a file name.
        QVERIFY(pagesHold(tree, "IMG_1~2", R"(<span id="caption"></span>)"));
        QVERIFY(pagesHold(tree, "IMG_1~2", R"(id="photoname">IMG_1</p>)"));
        QVERIFY(pagesHold(tree, "IMG_1~3", R"(<meta name="source" content="C/IMG_1.JPG">)"));
    }
}

void TestRebuild::renamedPhotoGetsItsNewTitle()
{
    PhotoTree tree;
    const QString beach = tree.addPhoto("Trip/Beach.jpg");
    build(tree);
    QVERIFY(QFile::rename(beach, tree.photos() + "/Trip/Dune.jpg"));
    build(tree);
    // No title was typed into Beach's page, so nothing may be carried over to the new name.
    QVERIFY(pagesHold(tree, "Dune", R"(id="photoname">Dune</p>)"));
}

void TestRebuild::filesOfPhotosGoneAreListedAndRemovedOnRequest_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("removed");
    // "kept" matches neither "option" nor "answer", so the host is asked and answers no.
    QTest::newRow("kept and counted") << "kept" << false;
    QTest::newRow("removed by the option") << "option" << true;
    QTest::newRow("removed on the answer Yes") << "answer" << true;
}

void TestRebuild::filesOfPhotosGoneAreListedAndRemovedOnRequest()
{
    QFETCH(QString, how);
    QFETCH(bool, removed);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString b = tree.addPhoto("Trip/b.jpg");
    tree.addPhoto("Gone/c.jpg");
    build(tree);
    // Added after the first build, under names that belong to no photo. They must outlast the
    // removal, though they lie in the same folders as the stale files.
    const QStringList userFiles = {tree.addFile("album/Pages/notes.htm", "<html>mine</html>"),
                                   tree.addFile("album/Photos/mine.jpg", "mine"),
                                   tree.addFile("album/Sections/mine.htm", "mine")};
    QFile::remove(b);
    // c.jpg was the one photo in Gone, so the section's own pages become stale too, while Trip
    // lives on through a.jpg.
    QDir(tree.photos() + "/Gone").removeRecursively();

    StaleAnsweringHost host;
    host.removeAnswer = how == "answer";
    build(tree, host, how == "option");
    // Two pages and a photo copy for each of b and c make 6, and the two section files of Gone
    // bring the count to 8.
    const QStringList stale = {"Pages/b.htm",   "Pages/b$H.htm", "Photos/b.jpg",      "Pages/c.htm",
                               "Pages/c$H.htm", "Photos/c.jpg",  "Sections/Gone.htm", "Sections/GoneTN.htm"};
    // Comparing with != lets one check serve both outcomes: the file must exist when removed is
    // false and be absent when it is true.
    for (const QString &file : stale)
        QVERIFY2(QFile::exists(tree.album() + "/" + file) != removed, qPrintable(file));
    for (const QString &file : userFiles + QStringList{tree.album() + "/Pages/a.htm", tree.album() + "/Photos/a.jpg"})
        QVERIFY2(QFile::exists(file), qPrintable(file));
    // With the option set the answer is already known, so the question must not come up. Otherwise
    // it comes once, with the full count.
    QCOMPARE(host.staleAsked, how == "option" ? QList<int>() : QList<int>{8});
    const QString expected = removed
        ? "8 pages and photo copies of photos no longer in the Photos Folder were removed."
        : "8 pages and photo copies of photos no longer in the Photos Folder are still in the album.";
    // value(0) yields an empty string when there is no notice, so the check fails instead of
    // reading past the end of the list.
    QVERIFY2(host.notices.value(0).endsWith(expected), qPrintable(host.notices.value(0)));
}

QTEST_GUILESS_MAIN(TestRebuild)
#include "test_rebuild.moc"
