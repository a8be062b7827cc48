#include "album/build/album_build.h"
#include "album/media/photo_location.h"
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
    void aPhotoThatFitsKeepsItsPictureData_data();
    void aPhotoThatFitsKeepsItsPictureData();
    void aCopyOfAFittingPhotoIsMadeOnce();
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

// A JPEG segment: its marker, then its length (two bytes, big-endian, counting itself).
QByteArray segment(int marker, const QByteArray &content)
{
    const int length = int(content.size()) + 2;
    return QByteArray(1, '\xff') + char(marker) + char(length >> 8) + char(length & 0xff) + content;
}

// An EXIF segment as a camera with a GPS receiver writes one: how to turn the photo, the
// camera's serial number in the first directory and where the photo was taken in the GPS
// directory it points to.
QByteArray exifWithLocation(quint8 orientation = 1)
{
    // Big-endian TIFF; IFD0 at 8 holds three entries: Orientation (SHORT), the GPS directory's
    // offset (58) and BodySerialNumber (ASCII, 8 bytes at 50). The GPS directory holds
    // GPSLatitudeRef "N" and GPSLatitude and GPSLongitude, three RATIONALs each at 100 and 124.
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff += QByteArray("\0\x03", 2);
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01\0", 9) + char(orientation) + QByteArray("\0\0", 2);
    tiff += QByteArray("\x88\x25\0\x04\0\0\0\x01\0\0\0\x3a", 12);
    tiff += QByteArray("\xa4\x31\0\x02\0\0\0\x08\0\0\0\x32", 12);
    tiff += QByteArray("\0\0\0\0", 4);
    tiff += QByteArray("SN4711X\0", 8);
    tiff += QByteArray("\0\x03", 2);
    tiff += QByteArray("\0\x01\0\x02\0\0\0\x02N\0\0\0", 12);
    tiff += QByteArray("\0\x02\0\x05\0\0\0\x03\0\0\0\x64", 12);
    tiff += QByteArray("\0\x04\0\x05\0\0\0\x03\0\0\0\x7c", 12);
    tiff += QByteArray("\0\0\0\0", 4);
    for (const int value : {48, 8, 30, 11, 34, 30})
        tiff += QByteArray("\0\0\0", 3) + char(value) + QByteArray("\0\0\0\x01", 4);
    return segment(0xe1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray commentSegment(const QByteArray &text)
{
    return segment(0xfe, text);
}

// A saturated green in Adobe RGB, with its ICC profile, the camera's EXIF and a comment.
QByteArray cameraJpeg(int width, int height)
{
    const QByteArray jpeg = adobeGreenJpeg(width, height);
    return jpeg.left(2) + exifWithLocation() + commentSegment("Taken at home, 12 Elm Street") + jpeg.mid(2);
}

// A photo with detail that a new encoding would lose, as a phone writes it: EXIF telling how to
// turn it and where it was taken, XMP telling the same, an sRGB profile, IPTC, a comment, and
// after its end a preview with EXIF of its own.
QByteArray phoneJpeg(QSize stored, quint8 orientation)
{
    QImage image(stored, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xff, (x * y) & 0xff, ((x ^ y) * 5) & 0xff));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 92))
        qFatal("cannot make the test JPEG");
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
        + R"(<x:xmpmeta><rdf:Description exif:GPSLatitude="48,8.5N" exif:GPSLongitude="11,34.5E"/></x:xmpmeta>)";
    const QByteArray icc = QByteArray("ICC_PROFILE\0\x01\x01", 14) + QColorSpace(QColorSpace::SRgb).iccProfile();
    const QByteArray iptc = QByteArray("Photoshop 3.0\0008BIM\x04\x04\0\0\0\0\0\x0b\x1c\x02\x5a\0\x06Munich\0", 38);
    const QByteArray preview = jpegWithOrientation(16, 16, 1);
    return jpeg.left(2) + exifWithLocation(orientation) + segment(0xe1, xmp) + segment(0xe2, icc) + segment(0xed, iptc)
        + commentSegment("Taken at home, 12 Elm Street") + jpeg.mid(2) + preview.left(2) + exifWithLocation()
        + preview.mid(2);
}

// The pixels as they show, turned as the EXIF says, in 32 bits; untagged, as sRGB shows on pages.
QImage shownImage(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    image.setColorSpace(QColorSpace());
    return image;
}

// The largest difference of a colour channel between two images of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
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
    QTest::addColumn<bool>("encoded"); // by the build, progressive
    QTest::newRow("landscape") << QSize(800, 600) << 1 << QSize(320, 240) << true;
    QTest::newRow("portrait") << QSize(600, 800) << 1 << QSize(240, 320) << true;
    // Stored on its side: the long edge is that of the turned photo.
    QTest::newRow("turned a quarter") << QSize(800, 600) << 6 << QSize(240, 320) << true;
    // Its picture data as it is, as the photo's encoder wrote it.
    QTest::newRow("smaller is not blown up") << QSize(200, 150) << 1 << QSize(200, 150) << false;
    QTest::newRow("smaller, turned") << QSize(200, 150) << 6 << QSize(150, 200) << true;
}

void TestWebCopies::copiesAreSizedAndTurned()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QSize, copy);
    QFETCH(bool, encoded);
    PhotoTree tree;
    const QString name = "Noël's #1 100%.jpg";
    tree.addFile("photos/Trip/" + name, jpegWithOrientation(stored.width(), stored.height(), quint8(orientation)));
    RecordingHost host;
    QCOMPARE(build(webSized(tree, 320), host), BuildOutcome::Completed);

    const QString copyPath = tree.album() + "/Photos/" + name;
    QCOMPARE(shownSize(copyPath), copy);
    // Already upright: nothing left for a browser to turn it by.
    QCOMPARE(QImageReader(copyPath).transformation(), QImageIOHandler::TransformationNone);
    QCOMPARE(isProgressive(copyPath), encoded);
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

void TestWebCopies::aPhotoThatFitsKeepsItsPictureData_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("copy");
    // At most this much on a channel from the photo as it shows; -1: encoded again. Turned, the
    // photo's coefficients decode a rounding step or three apart from the photo turned after.
    QTest::addColumn<int>("differs");
    // Whole blocks of 16 x 16 (Qt writes colour at half resolution): every turn is lossless.
    QTest::newRow("upright") << QSize(96, 64) << 1 << QSize(96, 64) << 0;
    QTest::newRow("mirrored") << QSize(96, 64) << 2 << QSize(96, 64) << 3;
    QTest::newRow("upside down") << QSize(96, 64) << 3 << QSize(96, 64) << 3;
    QTest::newRow("flipped") << QSize(96, 64) << 4 << QSize(96, 64) << 3;
    QTest::newRow("transposed") << QSize(96, 64) << 5 << QSize(64, 96) << 3;
    QTest::newRow("a quarter clockwise") << QSize(96, 64) << 6 << QSize(64, 96) << 3;
    QTest::newRow("transversed") << QSize(96, 64) << 7 << QSize(64, 96) << 3;
    QTest::newRow("a quarter anticlockwise") << QSize(96, 64) << 8 << QSize(64, 96) << 3;
    // Partial blocks on the edges a quarter turn moves: decoded, to keep every pixel.
    QTest::newRow("turned, partial blocks") << QSize(100, 75) << 6 << QSize(75, 100) << -1;
    QTest::newRow("larger than the size") << QSize(480, 320) << 1 << QSize(240, 160) << -1;
}

// A photo that needs no resizing is published with its picture data as it is, turned without
// loss where it can be; its metadata stays behind whichever way the copy is made.
void TestWebCopies::aPhotoThatFitsKeepsItsPictureData()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QSize, copy);
    QFETCH(int, differs);
    PhotoTree tree;
    const QString photo = tree.addFile("photos/Trip/a.jpg", phoneJpeg(stored, quint8(orientation)));
    QVERIFY(carriesLocation(photo));
    QCOMPARE(build(webSized(tree, 240)), BuildOutcome::Completed);

    const QString copyPath = tree.album() + "/Photos/a.jpg";
    const QImage made = shownImage(copyPath);
    QCOMPARE(made.size(), copy);
    QCOMPARE(QImageReader(copyPath).transformation(), QImageIOHandler::TransformationNone);
    if (differs >= 0)
        QVERIFY(largestDifference(made, shownImage(photo)) <= differs);
    QVERIFY(!carriesLocation(copyPath));
    const QByteArray bytes = readBytes(copyPath);
    for (const char *told : {"Exif", "SN4711X", "xap/1.0", "ICC_PROFILE", "Photoshop", "Munich", "Elm Street"})
        QVERIFY2(!bytes.contains(told), told);
    for (const JpegSegment &segment : jpegSegmentsOf(copyPath)) {
        const bool allowed = segment.marker == 0xe0 // JFIF
            || (segment.marker == 0xfe && segment.data.startsWith("lumifolio-photo "))
            || (segment.marker >= 0xc0 && segment.marker <= 0xcf) || segment.marker == 0xdb || segment.marker == 0xdd;
        QVERIFY2(allowed, qPrintable(QString("segment %1").arg(segment.marker, 0, 16)));
    }
}

// A copy of a photo that fits is made once, whichever way: one made before such photos kept
// their picture data, decoded and encoded again, is made again.
void TestWebCopies::aCopyOfAFittingPhotoIsMadeOnce()
{
    PhotoTree tree;
    const QString photo = tree.addFile("photos/Trip/whole.jpg", phoneJpeg({96, 64}, 1));
    tree.addFile("photos/Trip/partial.jpg", phoneJpeg({100, 75}, 6));
    const AlbumRequest request = webSized(tree, 240);
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString whole = tree.album() + "/Photos/whole.jpg", partial = tree.album() + "/Photos/partial.jpg";
    const Stamp whole1 = stampOf(whole), partial1 = stampOf(partial);

    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(stampOf(whole), whole1);
    QCOMPARE(stampOf(partial), partial1);

    QByteArray record;
    for (const JpegSegment &segment : jpegSegmentsOf(whole)) {
        if (segment.marker == 0xfe)
            record = segment.data;
    }
    QVERIFY2(record.endsWith(" lossless"), record.constData());
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(shownImage(whole).save(&buffer, "JPEG", 85));
    QFile made(whole);
    QVERIFY(made.open(QIODevice::WriteOnly | QIODevice::Truncate));
    made.write(withComment(encoded, record.chopped(9)));
    made.close();
    const Stamp encoded1 = stampOf(whole);

    QCOMPARE(build(request), BuildOutcome::Completed);
    QVERIFY(!(stampOf(whole) == encoded1));
    QCOMPARE(shownImage(whole), shownImage(photo));
    QCOMPARE(stampOf(partial), partial1);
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
