#include "album/build/album_build.h"
#include "album/rebuild/jpeg_comment.h"
#include "support/file_stamp.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <unistd.h>

using namespace lumifolio;

class TestWebCopies : public QObject {
    Q_OBJECT
private slots:
    void copiesAreSizedAndTurned_data();
    void copiesAreSizedAndTurned();
    void noCopyCarriesWhatThePhotoTellsOfItsTaking();
    void copiesAreMadeAgainOnlyWhenThePhotoOrTheSizeChanged();
    void aCopyMadeBeforeTheSharperFilterIsMadeAgainOnce();
    void anUntaggedPhotoAfterATaggedOneStaysAsItIs();
    void originalsAreCopiedAndLinkedFromThePhotoPage();
    void aPhotoThatCannotBeDecodedIsCopiedAsItIs();
    void theCoverPhotoIsWebSizedToo();
    void aPhotoChangedKeepingSizeAndTimeIsCopiedAgain_data();
    void aPhotoChangedKeepingSizeAndTimeIsCopiedAgain();
    void aCopyLinkedToItsPhotoIsReplaced_data();
    void aCopyLinkedToItsPhotoIsReplaced();
};

namespace {

BuildOutcome build(const AlbumRequest &request, RecordingHost &host)
{
    return createAlbum({request, programFolder()}, host).outcome;
}

BuildOutcome build(const AlbumRequest &request)
{
    RecordingHost host;
    return build(request, host);
}

AlbumRequest webSized(const PhotoTree &tree, int photoSize)
{
    AlbumRequest request = tree.request();
    request.design.photoSize = photoSize;
    return request;
}

// An EXIF segment as a camera with a GPS receiver writes one: the camera's serial number in
// the first directory and where the photo was taken in the GPS directory it points to.
QByteArray exifWithLocation()
{
    // Big-endian TIFF; IFD0 at 8 holds two entries: BodySerialNumber (ASCII, 8 bytes at 38) and
    // the GPS directory's offset (46). The GPS directory holds GPSLatitudeRef "N".
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff += QByteArray("\0\x02", 2);
    tiff += QByteArray("\xa4\x31\0\x02\0\0\0\x08\0\0\0\x26", 12);
    tiff += QByteArray("\x88\x25\0\x04\0\0\0\x01\0\0\0\x2e", 12);
    tiff += QByteArray("\0\0\0\0", 4);
    tiff += QByteArray("SN4711X\0", 8);
    tiff += QByteArray("\0\x01", 2);
    tiff += QByteArray("\0\x01\0\x02\0\0\0\x02N\0\0\0", 12);
    tiff += QByteArray("\0\0\0\0", 4);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(exif.size()) + 2;
    return QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif;
}

QByteArray commentSegment(const QByteArray &text)
{
    const int length = int(text.size()) + 2;
    return QByteArray("\xff\xfe", 2) + char(length >> 8) + char(length & 0xff) + text;
}

// A saturated green in Adobe RGB, with its ICC profile, the camera's EXIF and a comment.
QByteArray cameraJpeg(int width, int height)
{
    const QByteArray jpeg = adobeGreenJpeg(width, height);
    return jpeg.left(2) + exifWithLocation() + commentSegment("Taken at home, 12 Elm Street") + jpeg.mid(2);
}

QStringList jpegsIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {"*.jpg", "*.JPG"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// A progressive JPEG has a SOF2 frame.
bool isProgressive(const QString &path)
{
    for (const JpegSegment &segment : jpegSegmentsOf(path)) {
        if (segment.marker == 0xc2)
            return true;
    }
    return false;
}

} // namespace

void TestWebCopies::copiesAreSizedAndTurned_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("copy");
    QTest::newRow("landscape") << QSize(800, 600) << 1 << QSize(320, 240);
    QTest::newRow("portrait") << QSize(600, 800) << 1 << QSize(240, 320);
    // Stored on its side: the long edge is that of the turned photo.
    QTest::newRow("turned a quarter") << QSize(800, 600) << 6 << QSize(240, 320);
    QTest::newRow("smaller is not blown up") << QSize(200, 150) << 1 << QSize(200, 150);
    QTest::newRow("smaller, turned") << QSize(200, 150) << 6 << QSize(150, 200);
}

void TestWebCopies::copiesAreSizedAndTurned()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QSize, copy);
    PhotoTree tree;
    const QString name = "Noël's #1 100%.jpg";
    tree.addFile("photos/Trip/" + name, jpegWithOrientation(stored.width(), stored.height(), quint8(orientation)));
    RecordingHost host;
    QCOMPARE(build(webSized(tree, 320), host), BuildOutcome::Completed);

    const QString copyPath = tree.album() + "/Photos/" + name;
    QCOMPARE(shownSize(copyPath), copy);
    // Already upright: nothing left for a browser to turn it by.
    QCOMPARE(QImageReader(copyPath).transformation(), QImageIOHandler::TransformationNone);
    QVERIFY(isProgressive(copyPath));
    QVERIFY(host.warnings.isEmpty());
    QVERIFY(host.progressLines.contains("Web copy: " + tree.photos() + "/Trip/" + name));
    QVERIFY(
        readText(tree.album() + "/Pages/Noël's #1 100%.htm").contains("src=\"..\\Photos\\Noël%27s %231 100%25.jpg\""));
}

// The photos' metadata tells where they were taken and with which camera: an album on the web
// would give that away. Copies and thumbnails carry the pixels alone, in sRGB, and the record
// of their photo; only the originals, when asked for, are the photos as they are.
void TestWebCopies::noCopyCarriesWhatThePhotoTellsOfItsTaking()
{
    PhotoTree tree;
    const QString photo = tree.addFile("photos/Trip/a.jpg", cameraJpeg(600, 400));
    AlbumRequest request = webSized(tree, 300);
    request.design.originals = true;
    request.design.thumbnails = true;
    QCOMPARE(build(request), BuildOutcome::Completed);

    const QStringList jpegs = jpegsIn(tree.album());
    QCOMPARE(jpegs.size(), 4); // Photos, Thumbnails, Thumbnails/2x, Originals
    for (const QString &path : jpegs) {
        if (path.contains("/Originals/"))
            continue;
        const QByteArray bytes = readBytes(path);
        QVERIFY2(!bytes.contains("SN4711X") && !bytes.contains("Elm Street") && !bytes.contains("Exif"),
                 qPrintable(path));
        for (const JpegSegment &segment : jpegSegmentsOf(path)) {
            const bool allowed = segment.marker == 0xe0 // JFIF
                || (segment.marker == 0xfe && segment.data.startsWith("lumifolio-photo "))
                || (segment.marker >= 0xc0 && segment.marker <= 0xcf) || segment.marker == 0xdb
                || segment.marker == 0xdd;
            QVERIFY2(allowed, qPrintable(QString("%1: segment %2").arg(path).arg(segment.marker, 0, 16)));
        }
    }
    QCOMPARE(readBytes(tree.album() + "/Originals/a.jpg"), readBytes(photo));

    const QImage copy(tree.album() + "/Photos/a.jpg");
    QCOMPARE(copy.size(), QSize(300, 200));
    const QString mismatch = adobeGreenMismatch(copy);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestWebCopies::copiesAreMadeAgainOnlyWhenThePhotoOrTheSizeChanged()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 800, 600);
    const QString b = tree.addPhoto("Trip/b.jpg", 800, 600);
    AlbumRequest request = webSized(tree, 400);
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString photos = tree.album() + "/Photos/";
    const Stamp a1 = stampOf(photos + "a.jpg"), b1 = stampOf(photos + "b.jpg");

    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(stampOf(photos + "a.jpg"), a1);
    QCOMPARE(stampOf(photos + "b.jpg"), b1);

    setTime(b, 1500000000);
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(stampOf(photos + "a.jpg"), a1);
    QVERIFY(!(stampOf(photos + "b.jpg") == b1));

    request.design.photoSize = 200;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(shownSize(photos + "a.jpg"), QSize(200, 150));
    QCOMPARE(shownSize(photos + "b.jpg"), QSize(200, 150));
    const Stamp a2 = stampOf(photos + "a.jpg");

    request.fullBuild = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QVERIFY(!(stampOf(photos + "a.jpg") == a2));

    // Back to the photos as they are: byte for byte.
    request.design.photoSize = 0;
    request.fullBuild = false;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(readBytes(photos + "b.jpg"), readBytes(b));
    QCOMPARE(QDir(photos).entryList(QDir::Files | QDir::Hidden), QStringList({"a.jpg", "b.jpg"}));
}

namespace {

// The copy as a build before the Lanczos filter made it: its record without the filter's name.
QByteArray asMadeBeforeTheFilter(const QByteArray &copy)
{
    const QByteArray record = commentIn(copy.left(CommentHeadBytes));
    const qsizetype at = copy.indexOf(QByteArray("\xff\xfe", 2));
    const QByteArray withoutRecord = copy.left(at) + copy.mid(at + 4 + record.size());
    return withComment(withoutRecord, QByteArray(record).replace(" lanczos3", ""));
}

} // namespace

// Copies made with Qt's smooth scaling are softer: a build makes them again, and then keeps them.
void TestWebCopies::aCopyMadeBeforeTheSharperFilterIsMadeAgainOnce()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 800, 600);
    const AlbumRequest request = webSized(tree, 400);
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString copy = tree.album() + "/Photos/a.jpg";
    const QByteArray older = asMadeBeforeTheFilter(readBytes(copy));
    QVERIFY(commentIn(readBytes(copy).left(CommentHeadBytes)).contains(" lanczos3"));
    QVERIFY(!commentIn(older.left(CommentHeadBytes)).contains(" lanczos3"));
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(older), older.size());
    file.close();

    QCOMPARE(build(request), BuildOutcome::Completed);
    QVERIFY(commentIn(readBytes(copy).left(CommentHeadBytes)).contains(" lanczos3"));
    const Stamp remade = stampOf(copy);
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(stampOf(copy), remade);
}

// A worker decodes each photo into the memory of its last one: the profile of a photo in
// Adobe RGB must not stay with it and have an untagged photo after it converted as well. The
// tagged photos come first, so that every worker goes from one kind to the other.
void TestWebCopies::anUntaggedPhotoAfterATaggedOneStaysAsItIs()
{
    // 160x120 decodes at exactly 1/2 for copies of 40x30: into the same memory each time.
    QImage untagged(160, 120, QImage::Format_RGB32);
    untagged.fill(QColor(40, 200, 60)); // Adobe RGB's values, read as sRGB
    QByteArray untaggedJpeg;
    QBuffer buffer(&untaggedJpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(untagged.save(&buffer, "JPEG", 95));
    constexpr int Photos = 12;
    const auto isTagged = [](int i) { return i < Photos / 2; };
    PhotoTree tree;
    for (int i = 0; i < Photos; ++i)
        tree.addFile(QString("photos/Trip/%1.jpg").arg(i, 2, 10, QChar('0')),
                     isTagged(i) ? adobeGreenJpeg(160, 120) : untaggedJpeg);
    QCOMPARE(build(webSized(tree, 40)), BuildOutcome::Completed);
    for (int i = 0; i < Photos; ++i) {
        const QImage copy(tree.album() + QString("/Photos/%1.jpg").arg(i, 2, 10, QChar('0')));
        QCOMPARE(copy.size(), QSize(40, 30));
        if (isTagged(i)) {
            const QString mismatch = adobeGreenMismatch(copy);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            continue;
        }
        const QColor shown = copy.pixelColor(copy.rect().center());
        QVERIFY2(qAbs(shown.red() - 40) <= 6 && qAbs(shown.green() - 200) <= 6 && qAbs(shown.blue() - 60) <= 6,
                 qPrintable(QString("%1: %2").arg(i).arg(shown.name())));
    }
}

void TestWebCopies::originalsAreCopiedAndLinkedFromThePhotoPage()
{
    PhotoTree tree;
    const QString name = "Zoë \"Straße\" #2 50%.jpg";
    const QString photo = tree.addPhoto("Trip/" + name, 400, 300);
    const QString gone = tree.addPhoto("Trip/gone.jpg", 400, 300);
    AlbumRequest request = webSized(tree, 200);
    request.design.thumbnails = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString plainPage = readText(tree.album() + "/Pages/Zoë \"Straße\" #2 50%.htm");
    QVERIFY(!plainPage.contains("Original"));
    QVERIFY(!QFileInfo::exists(tree.album() + "/Originals"));

    request.design.originals = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(readBytes(tree.album() + "/Originals/" + name), readBytes(photo));
    const QString page = readText(tree.album() + "/Pages/Zoë \"Straße\" #2 50%.htm");
    const QString link = R"(<p class="content" align="center"><a href="..\Originals\Zoë %22Straße%22 %232 50%25.jpg" )";
    QVERIFY2(page.contains(link), qPrintable(page));
    QCOMPARE(QString(page).remove(
                 QRegularExpression("<p class=\"content\" align=\"center\"><a href=\"[^\n]*Original</a></p>\r\n")),
             plainPage);
    // The link as a browser follows it, from the page's folder.
    const QString target = QUrl::fromPercentEncoding(QString(R"(Zoë %22Straße%22 %232 50%25.jpg)").toUtf8());
    QVERIFY(QFileInfo(tree.album() + "/Pages/../Originals/" + target).isFile());
    QVERIFY(!readText(tree.album() + "/Pages/Zoë \"Straße\" #2 50%$H.htm").contains("Originals"));

    // A photo gone takes its copies with it, originals and 2x thumbnails among them.
    QVERIFY(QFile::remove(gone));
    request.removeStale = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    for (const QString folder : {"Photos", "Originals", "Thumbnails", "Thumbnails/2x"}) {
        QVERIFY2(!QFileInfo::exists(tree.album() + "/" + folder + "/gone.jpg"), qPrintable(folder));
        QVERIFY2(QFileInfo::exists(tree.album() + "/" + folder + "/" + name), qPrintable(folder));
    }
}

void TestWebCopies::aPhotoThatCannotBeDecodedIsCopiedAsItIs()
{
    PhotoTree tree;
    tree.addPhoto("Trip/good.jpg", 800, 600);
    const QString bad = tree.addFile("photos/Trip/bad.jpg", "not a picture");
    const QByteArray whole = cameraJpeg(800, 600);
    const QString cut = tree.addFile("photos/Trip/cut.jpg", whole.left(whole.size() * 3 / 4));
    RecordingHost host;
    QCOMPARE(build(webSized(tree, 400), host), BuildOutcome::Completed);

    QVERIFY(host.created);
    QCOMPARE(readBytes(tree.album() + "/Photos/bad.jpg"), QByteArray("not a picture"));
    QCOMPARE(shownSize(tree.album() + "/Photos/cut.jpg"), QSize(400, 300));
    QCOMPARE(shownSize(tree.album() + "/Photos/good.jpg"), QSize(400, 300));
    QCOMPARE(host.warnings.size(), 1);
    const QString warning = host.warnings.first();
    QVERIFY2(warning.contains("1 photo is damaged") && warning.contains(cut), qPrintable(warning));
    QVERIFY2(warning.contains("1 photo could not be read as a picture, so the album has it as it is")
                 && warning.contains(bad),
             qPrintable(warning));
}

void TestWebCopies::theCoverPhotoIsWebSizedToo()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 800, 600);
    const QString cover = tree.addFile("cover/Front Cover.jpg", jpegWithOrientation(900, 600, 6));
    AlbumRequest request = webSized(tree, 300);
    request.coverPhotoPath = cover;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(shownSize(tree.album() + "/Photos/Front Cover.jpg"), QSize(200, 300));
    QVERIFY(readText(tree.album() + "/album.htm").contains(R"(Photos\Front Cover.jpg)"));

    // Picked from the album's own copies, it is left as it is, never made of itself again.
    const QString inAlbum = tree.album() + "/Photos/a.jpg";
    const QByteArray before = readBytes(inAlbum);
    request.coverPhotoPath = inAlbum;
    tree.addPhoto("Trip/b.jpg", 800, 600);
    QVERIFY(QFile::remove(tree.photos() + "/Trip/a.jpg"));
    request.fullBuild = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(readBytes(inAlbum), before);
}

namespace {

// The photos as they are, and web-sized.
void addPhotoSizeRows()
{
    QTest::addColumn<int>("photoSize");
    QTest::newRow("photos as they are") << 0;
    QTest::newRow("web-sized") << 400;
}

} // namespace

void TestWebCopies::aPhotoChangedKeepingSizeAndTimeIsCopiedAgain_data()
{
    addPhotoSizeRows();
}

// A rotation fixed in place, as exiftool -P does: the same size and time, another photo. Its
// copy, web copy and thumbnails show it turned.
void TestWebCopies::aPhotoChangedKeepingSizeAndTimeIsCopiedAgain()
{
    QFETCH(int, photoSize);
    PhotoTree tree;
    const QByteArray upright = jpegWithOrientation(800, 600, 1), turned = jpegWithOrientation(800, 600, 6);
    QCOMPARE(upright.size(), turned.size());
    const QString photo = tree.addFile("photos/Trip/a.jpg", upright);
    AlbumRequest request = webSized(tree, photoSize);
    request.design.thumbnails = true;
    QTest::qSleep(100); // the photo's change time older than what a build takes for settled
    QCOMPARE(build(request), BuildOutcome::Completed);
    const Stamp before = stampOf(photo);
    QVERIFY(editInPlace(photo, turned));
    QCOMPARE(stampOf(photo), before);

    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString album = tree.album();
    if (photoSize == 0)
        QCOMPARE(readBytes(album + "/Photos/a.jpg"), turned);
    else
        QCOMPARE(shownSize(album + "/Photos/a.jpg"), QSize(300, 400));
    QCOMPARE(shownSize(album + "/Thumbnails/a.jpg"), QSize(53, 70));
    QCOMPARE(shownSize(album + "/Thumbnails/2x/a.jpg"), QSize(105, 140));
}

void TestWebCopies::aCopyLinkedToItsPhotoIsReplaced_data()
{
    addPhotoSizeRows();
}

// Tools that save room (hardlink, jdupes -L, rdfind) link a copy that holds the photo's bytes to
// the photo. The copy gets a file of its own, the photo is untouched, and a web copy never
// publishes the photo with its location.
void TestWebCopies::aCopyLinkedToItsPhotoIsReplaced()
{
    QFETCH(int, photoSize);
    PhotoTree tree;
    const QByteArray camera = cameraJpeg(800, 600);
    const QString photo = tree.addFile("photos/Trip/a.jpg", camera);
    const AlbumRequest request = webSized(tree, photoSize);
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString copy = tree.album() + "/Photos/a.jpg";
    QVERIFY(QFile::remove(copy));
    QVERIFY(::link(QFile::encodeName(photo).constData(), QFile::encodeName(copy).constData()) == 0);

    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(readBytes(photo), camera);
    QVERIFY(stampOf(copy).inode != stampOf(photo).inode);
    if (photoSize == 0) {
        QCOMPARE(readBytes(copy), camera);
    } else {
        QCOMPARE(shownSize(copy), QSize(400, 300));
        for (const JpegSegment &segment : jpegSegmentsOf(copy))
            QVERIFY2(segment.marker != 0xe1, "the web copy carries the photo's EXIF");
    }
}

QTEST_GUILESS_MAIN(TestWebCopies)
#include "test_web_copies.moc"
