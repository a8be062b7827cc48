#include "album/build/album_build.h"
#include "album/files/file_state.h"
#include "album/format/page_facts.h"
#include "album/rebuild/album_index.h"
#include "model/atomic_write.h"
#include "support/file_stamp.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include <exiv2/exiv2.hpp>

#include <optional>
#include <sys/stat.h>

using namespace lumifolio;

class TestAlbumIndex : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordedFactsAreThoseThePagesHold_data();
    void recordedFactsAreThoseThePagesHold();
    void pageChangedSinceItWasRecordedIsReadAgain_data();
    void pageChangedSinceItWasRecordedIsReadAgain();
    void brokenIndexIsIgnored_data();
    void brokenIndexIsIgnored();
    void flippedBitNeverChangesTheAlbum();

private:
    QTemporaryDir cacheHome_;
};

namespace {

// A build that takes its time over its last photo, as one of many thousands does: the pages
// written before it are settled when the build ends, and the index keeps them.
class SlowEndingHost : public RecordingHost {
public:
    void progress(const QString &line, int done, int total) override
    {
        RecordingHost::progress(line, done, total);
        if (line.startsWith("Copying: ") && done == total)
            QTest::qSleep(IndexSettleMilliseconds + 30);
    }
};

void build(const PhotoTree &tree, bool full = false, bool captionsFromPhotos = false)
{
    SlowEndingHost host;
    AlbumRequest request = tree.request();
    request.fullBuild = full;
    request.design.captionsFromPhotos = captionsFromPhotos;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
}

QString describe(const PageFacts &f)
{
    return QStringList{f.pageType, f.source, f.photoCopy, f.text.caption, f.text.title}.join(" | ");
}

// What the editor's Save leaves: the title typed in both pages of a photo, the file written
// in place (same file, new content) or replaced by a new one.
void typeTitle(const PhotoTree &tree, const QString &stem, const QString &from, const QString &to, bool inPlace)
{
    for (const QString &page : {stem + ".htm", stem + "$H.htm"}) {
        const QString path = tree.album() + "/Pages/" + page;
        QString text = readText(path);
        QVERIFY(text.contains(from));
        text.replace(from, to);
        if (inPlace) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite)); // no truncation: the same file keeps its size
            QCOMPARE(file.write(text.toUtf8()), file.size());
        } else {
            QCOMPARE(writeFileAtomically(path, text.toUtf8()), AtomicWrite::Written);
        }
    }
}

std::optional<FileState> stateAt(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return stateOf(info);
}

QString newestIndexFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/lumifolio/albums";
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.first().filePath();
}

// Gives the photo a description of its own, as a camera or a photo manager would.
void describe(const QString &photo, const std::string &description)
{
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(photo).toStdString());
    image->readMetadata();
    image->exifData()["Exif.Image.ImageDescription"] = description;
    image->writeMetadata();
}

} // namespace

// The indexes of this test's albums alone: the newest must not be that of another test run
// at the same time.
void TestAlbumIndex::initTestCase()
{
    QVERIFY(cacheHome_.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
}

void TestAlbumIndex::recordedFactsAreThoseThePagesHold_data()
{
    QTest::addColumn<bool>("captionsFromPhotos");
    QTest::newRow("captions typed") << false;
    QTest::newRow("captions from the photos too") << true;
}

// Facts come into the index from the writer, not from reading the page back: for awkward names
// and typed markup they must be what a build reading the page would find.
void TestAlbumIndex::recordedFactsAreThoseThePagesHold()
{
    QFETCH(bool, captionsFromPhotos);
    PhotoTree tree;
    tree.addPhoto(R"(A/Noël & "Zoë" 50%#1.jpg)");
    describe(tree.addPhoto("A/IMG_1.JPG"), "Not shown: one typed wins");
    tree.addPhoto("B/IMG_1.JPG");
    describe(tree.addPhoto("B/<b>Straße.jpg"), R"(Fjäll & "<sea>")");
    tree.addPhoto("C/Last.jpg");
    build(tree);
    typeTitle(tree, "IMG_1", R"(<span id="caption"></span>)", R"(<span id="caption">Fjäll &amp; &lt;sea&gt;</span>)",
              false);
    build(tree, true, captionsFromPhotos); // every page written again
    const QString ownCaption = R"(Fjäll &amp; &quot;&lt;sea&gt;&quot;)";
    QCOMPARE(readText(tree.album() + "/Pages/<b>Straße.htm").contains(ownCaption), captionsFromPhotos);

    const PageIndex index = loadAlbumIndex(tree.album());
    const QStringList pages = QDir(tree.album() + "/Pages").entryList(QDir::Files);
    QCOMPARE(pages.size(), 10);
    // All but the pages of the last photo, written less than the settle time before the end.
    QCOMPARE(index.size(), pages.size() - 2);
    qsizetype indexed = 0;
    for (const QString &page : pages) {
        const QString name = "Pages/" + page, path = tree.album() + "/" + name;
        if (!index.contains(name))
            continue;
        ++indexed;
        const IndexedPage entry = index.value(name);
        QVERIFY2(stateAt(path) == entry.state, qPrintable(name));
        QCOMPARE(describe(unpackFacts(entry.facts)), describe(factsOfPage(readText(path))));
    }
    QCOMPARE(indexed, index.size());
    QCOMPARE(unpackFacts(index.value("Pages/IMG_1.htm").facts).text.caption, "Fjäll &amp; &lt;sea&gt;");
}

void TestAlbumIndex::pageChangedSinceItWasRecordedIsReadAgain_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("written in place, same size") << true;
    QTest::newRow("replaced by a new file") << false;
}

// The index knows a page only in the state it recorded: a title typed afterwards is kept, even
// when the page keeps its size and its file, and its pages are written again around it.
void TestAlbumIndex::pageChangedSinceItWasRecordedIsReadAgain()
{
    QFETCH(bool, inPlace);
    PhotoTree tree;
    tree.addPhoto("Trip/IMG_1.JPG");
    tree.addPhoto("Trip/IMG_2.JPG");
    build(tree);
    build(tree); // the first build's pages, read back, are recorded
    QVERIFY(loadAlbumIndex(tree.album()).contains("Pages/IMG_1.htm"));
    typeTitle(tree, "IMG_1", R"(id="photoname">IMG_1</p>)", R"(id="photoname">Xyz_1</p>)", inPlace);
    tree.addPhoto("Trip/IMG_0.JPG"); // IMG_1 gets a previous photo: its pages change
    build(tree);
    for (const QString &page : QStringList{"IMG_1.htm", "IMG_1$H.htm"}) {
        const QString text = readText(tree.album() + "/Pages/" + page);
        QVERIFY2(text.contains(R"(id="photoname">Xyz_1</p>)"), qPrintable(page));
        QVERIFY2(text.contains("IMG_0.htm") || text.contains("IMG_0$H.htm"), qPrintable(page));
    }
}

void TestAlbumIndex::brokenIndexIsIgnored_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("cut short") << QByteArray("cut");
    QTest::newRow("other bytes") << QByteArray("garbage");
    QTest::newRow("empty") << QByteArray("empty");
}

void TestAlbumIndex::brokenIndexIsIgnored()
{
    QFETCH(QByteArray, damage);
    PhotoTree tree;
    tree.addPhoto("Trip/IMG_1.JPG");
    tree.addPhoto("Trip/IMG_2.JPG");
    build(tree);
    build(tree);
    typeTitle(tree, "IMG_1", R"(id="photoname">IMG_1</p>)", R"(id="photoname">Typed</p>)", false);
    build(tree);
    const QString index = newestIndexFile();
    QVERIFY(!index.isEmpty());
    QFile file(index);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (damage == "cut")
        QVERIFY(file.resize(file.size() / 2));
    else if (damage == "empty")
        QVERIFY(file.resize(0));
    else
        file.write(QByteArray(int(file.size()), '\x5a'));
    file.close();
    tree.addPhoto("Trip/IMG_0.JPG");
    build(tree);
    QVERIFY(readText(tree.album() + "/Pages/IMG_1.htm").contains(R"(id="photoname">Typed</p>)"));
}

// Whatever one bit of the index turns into, a rebuild with nothing changed leaves every page as
// it was: a damaged entry must not hand a page another caption or title.
void TestAlbumIndex::flippedBitNeverChangesTheAlbum()
{
    PhotoTree tree;
    tree.addPhoto("Trip/IMG_1.JPG");
    tree.addPhoto("Trip/IMG_2.JPG");
    tree.addPhoto("Home/IMG_3.JPG");
    build(tree);
    typeTitle(tree, "IMG_1", R"(<span id="caption"></span>)", R"(<span id="caption">Typed &amp; kept</span>)", false);
    typeTitle(tree, "IMG_3", R"(id="photoname">IMG_3</p>)", R"(id="photoname">Typed title</p>)", false);
    const QString pagesFolder = tree.album() + "/Pages/";
    const QStringList names = QDir(pagesFolder).entryList(QDir::Files);
    // The index as a build with nothing to do leaves it: every page in it, as it stands (the
    // first build after the typing gives the photos' images their typed texts).
    QByteArray whole;
    QMap<QString, Stamp> stamps;
    const auto record = [&] {
        build(tree);
        QFile index(newestIndexFile());
        QVERIFY(index.open(QIODevice::ReadOnly));
        whole = index.readAll();
        for (const QString &name : names)
            stamps.insert(name, stampOf(pagesFolder + name));
    };
    record();
    QVERIFY(unpackFacts(loadAlbumIndex(tree.album()).value("Pages/IMG_1.htm").facts).text.caption.contains("Typed"));
    QMap<QString, QString> pages;
    for (const QString &name : names)
        pages.insert(name, readText(pagesFolder + name));

    // Every bit of the typed texts, and bits all over the rest.
    QList<qsizetype> flips;
    for (qsizetype at = 0; at < whole.size(); at += std::max<qsizetype>(1, whole.size() / 60))
        flips << at;
    for (const QByteArray &typed : {QByteArray("Typed &amp; kept"), QByteArray("Typed title")}) {
        const qsizetype start = whole.indexOf(typed);
        QVERIFY(start >= 0);
        for (qsizetype at = start; at < start + typed.size(); ++at)
            flips << at;
    }
    for (const qsizetype at : flips) {
        QByteArray flipped = whole;
        flipped[at] = char(flipped[at] ^ (1 << (at % 8)));
        QFile index(newestIndexFile());
        QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(index.write(flipped), flipped.size());
        index.close();
        RecordingHost host;
        AlbumRequest request = tree.request();
        QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
        bool rewritten = false;
        for (const QString &name : names) {
            QVERIFY2(readText(pagesFolder + name) == pages.value(name),
                     qPrintable(QString("byte %1: %2").arg(at).arg(name)));
            rewritten = rewritten || !(stampOf(pagesFolder + name) == stamps.value(name));
        }
        if (rewritten) // the same bytes, but the index no longer knows the page in its new state
            record();
    }
}

QTEST_GUILESS_MAIN(TestAlbumIndex)
#include "test_album_index.moc"
