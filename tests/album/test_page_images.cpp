#include "album/build/album_build.h"
#include "album/format/page_facts.h"
#include "album/rebuild/album_index.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QRegularExpression>
#include <QtTest>

using namespace lumifolio;

// The images of the pages: a thumbnail page's cells keep their layout while thousands of images
// arrive lazily, and every image has a text for those who cannot see it.
class TestPageImages : public QObject {
    Q_OBJECT
private slots:
    void cellImage_data();
    void cellImage();
    void cellSizeFollowsAChangedPhoto();
    void photoAltIsCaptionElseTitle_data();
    void photoAltIsCaptionElseTitle();
    void photoRoomIsItsSizeInTheAlbum_data();
    void photoRoomIsItsSizeInTheAlbum();
};

namespace {

void build(const PhotoTree &tree, bool thumbnails = false, int photoSize = 0, const QString &cover = {})
{
    RecordingHost host;
    AlbumRequest request = tree.request();
    request.design.thumbnails = thumbnails;
    request.design.photoSize = photoSize;
    request.coverPhotoPath = cover;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
}

// The first image of the page, as written.
QString firstImage(const QString &page)
{
    return QRegularExpression(R"(<img src="\.\.\\(Photos|Thumbnails)[^>]*>)").match(readText(page)).captured();
}

QString photoImage(const QString &page)
{
    return QRegularExpression(R"(<img id="photo"[^>]*>)").match(readText(page)).captured();
}

} // namespace

void TestPageImages::cellImage_data()
{
    QTest::addColumn<QString>("photo"); // in Trip
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<QString>("expected");
    const QString name = "Noël, 1 & 2.jpg", link = "Noël, 1 &amp; 2.jpg", title = "Noël, 1 &amp; 2";
    const QByteArray upright = jpegWithOrientation(64, 48, 1), turned = jpegWithOrientation(80, 60, 6);
    const QByteArray low = jpegWithOrientation(30, 20, 1), broken = "not a photo at all";
    // The name is written under the image: a screen reader is not to read it twice.
    const QString photo = R"(<img src="..\Photos\%1" border ="0" height="70" title="%2"%3 alt="" loading="lazy">)";
    const QString thumbnail = R"(<img src="..\Thumbnails\%1" border ="0" height="70" title="%2"%3 alt="")"
                              R"( loading="lazy" srcset="..\Thumbnails\2x\%4 2x">)";
    const QString srcset = "Noël%2C%201%20&amp;%202.jpg"; // blanks and commas would part it
    QTest::newRow("photo") << name << upright << false << photo.arg(link, title, R"( width="93")");
    QTest::newRow("thumbnail") << name << upright << true << thumbnail.arg(link, title, R"( width="93")", srcset);
    QTest::newRow("photo turned by EXIF")
        << "Zoë.jpg" << turned << false << photo.arg("Zoë.jpg", "Zoë", R"( width="53")");
    QTest::newRow("thumbnail turned by EXIF")
        << "Zoë.jpg" << turned << true << thumbnail.arg("Zoë.jpg", "Zoë", R"( width="53")", "Zoë.jpg");
    QTest::newRow("photo lower than the cell")
        << "Straße.jpg" << low << false << photo.arg("Straße.jpg", "Straße", R"( width="105")");
    QTest::newRow("unreadable photo") << "broken.jpg" << broken << false << photo.arg("broken.jpg", "broken", "");
    // No thumbnail can be made of it: the cell shows the photo, without a sharper one.
    QTest::newRow("unreadable photo, thumbnails on")
        << "broken.jpg" << broken << true << photo.arg("broken.jpg", "broken", "");
}

void TestPageImages::cellImage()
{
    QFETCH(QString, photo);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, thumbnails);
    QFETCH(QString, expected);
    PhotoTree tree;
    tree.addFile("photos/Trip/" + photo, bytes);
    build(tree, thumbnails);
    QCOMPARE(firstImage(tree.album() + "/Sections/TripTN.htm"), expected);
    if (expected.contains("srcset"))
        QVERIFY(QFile::exists(tree.album() + "/Thumbnails/2x/" + photo));
}

// Rebuilds take the photos' sizes from the album's index: a photo changed since must not keep
// the size of the one it replaced.
void TestPageImages::cellSizeFollowsAChangedPhoto()
{
    PhotoTree tree;
    const QString path = tree.addFile("photos/Trip/a.jpg", jpegWithOrientation(64, 48, 1));
    QTest::qSleep(PhotoSettleMilliseconds + 100); // settled: the index keeps its size
    build(tree);
    build(tree);
    const QString page = tree.album() + "/Sections/TripTN.htm";
    QVERIFY(firstImage(page).contains(R"( width="93")"));
    tree.addFile("photos/Trip/a.jpg", jpegWithOrientation(80, 60, 6));
    build(tree);
    QVERIFY2(firstImage(page).contains(R"( width="53")"), qPrintable(firstImage(page)));
    QVERIFY(QFile::remove(path) && writeText(path, "no longer a photo"));
    build(tree);
    QVERIFY2(!firstImage(page).contains("width"), qPrintable(firstImage(page)));
}

void TestPageImages::photoAltIsCaptionElseTitle_data()
{
    QTest::addColumn<QString>("caption"); // as the editor leaves it in the page
    QTest::addColumn<bool>("oldPages");   // built before images had alt texts
    QTest::addColumn<QString>("alt");
    const QString caption = R"(Tom &amp; "Jerry" &lt;3<br>at sea)";
    const QString fromCaption = R"(Tom &amp; &quot;Jerry&quot; &lt;3 at sea)";
    QTest::newRow("caption") << caption << false << fromCaption;
    QTest::newRow("caption, old pages") << caption << true << fromCaption;
    QTest::newRow("no caption: the title") << QString() << false << R"(Zoë &amp; &quot;Noël&quot;)";
}

// Both pages of a photo carry its caption as alt text, else its title; a rebuild still reads
// the caption and title typed, whether or not the pages had alt texts.
void TestPageImages::photoAltIsCaptionElseTitle()
{
    QFETCH(QString, caption);
    QFETCH(bool, oldPages);
    QFETCH(QString, alt);
    PhotoTree tree;
    tree.addPhoto(R"(Trip/Zoë & "Noël".jpg)");
    build(tree);
    const QString pages = tree.album() + "/Pages/";
    const QString stem = R"(Zoë & "Noël")";
    const QString title = R"(Zoë &amp; &quot;Noël&quot;)";
    for (const QString &page : {pages + stem + ".htm", pages + stem + "$H.htm"}) {
        if (oldPages)
            QVERIFY(replaceInFile(page, QString(R"( alt="%1")").arg(title), ""));
        if (!caption.isEmpty())
            QVERIFY(
                replaceInFile(page, R"(<span id="caption"></span>)", R"(<span id="caption">)" + caption + "</span>"));
    }
    build(tree);
    for (const QString &page : {pages + stem + ".htm", pages + stem + "$H.htm"}) {
        QVERIFY2(photoImage(page).contains(QString(R"(" alt="%1")").arg(alt)), qPrintable(photoImage(page)));
        const PageFacts facts = factsOfPage(readText(page));
        if (page.endsWith("$H.htm"))
            continue; // only the photo page is read back
        QCOMPARE(facts.text.caption, caption);
        QCOMPARE(facts.text.title, title);
    }
}

void TestPageImages::photoRoomIsItsSizeInTheAlbum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("photoSize");
    QTest::addColumn<QString>("room"); // the photo's attributes after its alt text
    const QByteArray landscape = jpegWithOrientation(64, 48, 1), turned = jpegWithOrientation(80, 60, 6);
    QTest::newRow("as taken") << landscape << 0 << R"( width="64" height="48" style="--ratio: 1.33333">)";
    QTest::newRow("turned by EXIF") << turned << 0 << R"( width="60" height="80" style="--ratio: 0.75">)";
    QTest::newRow("web-sized") << landscape << 40 << R"( width="40" height="30" style="--ratio: 1.33333">)";
    QTest::newRow("web-sized, turned") << turned << 40 << R"( width="30" height="40" style="--ratio: 0.75">)";
    QTest::newRow("smaller than the Photo Size")
        << landscape << 2048 << R"( width="64" height="48" style="--ratio: 1.33333">)";
    QTest::newRow("unreadable") << QByteArray("not a photo") << 0 << ">";
}

// The photo's page, its twin and the home page's cover give the size the photo shows at in the
// album, and its shape, so that the page keeps the photo's room while it arrives; the cover is
// named by the album's title.
void TestPageImages::photoRoomIsItsSizeInTheAlbum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, photoSize);
    QFETCH(QString, room);
    PhotoTree tree;
    tree.addFile("photos/Trip/a.jpg", bytes);
    const bool readable = room != ">"; // an unreadable cover is refused
    const QString cover = readable ? tree.addFile("cover/c.jpg", bytes) : QString();
    build(tree, false, photoSize, cover);
    for (const QString page : {"/Pages/a.htm", "/Pages/a$H.htm"})
        QCOMPARE(photoImage(tree.album() + page), R"(<img id="photo" src="..\Photos\a.jpg" alt="a")" + room);
    if (!readable)
        return;
    const QString home = readText(tree.album() + "/album.htm");
    const QString alt = QString(R"(" alt="%1")").arg(tree.request().albumTitle);
    QVERIFY2(home.contains(R"(<img id="photo" src=".\Photos\c.jpg)" + alt + room), qPrintable(home));
}

QTEST_GUILESS_MAIN(TestPageImages)
#include "test_page_images.moc"
