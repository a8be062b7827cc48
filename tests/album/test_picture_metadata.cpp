/*
 * Checks what the album reads out of a picture's metadata: its caption, its date taken and whether
 * it carries a location. Each test describes the metadata in a Metadata value, and writePicture
 * turns that into a real file in a temporary folder by the route that suits the format. The file's
 * path or name then goes to captionOfPhoto, PhotoDates or carriesLocation, and the answer is
 * compared with the expected one. EXIF comes from exifOf on all routes, so the formats differ in
 * how the block is stored and not in what it says.
 */
#include "album/media/photo_captions.h"
#include "album/media/photo_dates.h"
#include "album/media/photo_location.h"
#include "support/heif_writer.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <exiv2/exiv2.hpp>

using namespace lumifolio;

class TestPictureMetadata : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void otherPicturesGiveTheirCaption_data();
    void otherPicturesGiveTheirCaption();
    void otherPicturesAreOrderedByDateTaken();
    void whereAPhotoWasTakenIsTold_data();
    void whereAPhotoWasTakenIsTold();
};

namespace {

// What a test picture says of itself; empty fields are left out.
struct Metadata {
    QByteArray description; // EXIF ImageDescription
    QByteArray taken;       // EXIF DateTimeOriginal
    bool gps = false;       // EXIF GPS latitude and longitude
    // Gives the picture a GPS entry that names no place, to tell a real position from the mere
    // presence of GPS data.
    bool gpsAltitudeOnly = false;
    QByteArray xmp; // a whole XMP packet
};

// dateTime is in EXIF's own form, with colons in the date as well: "2020:05:01 10:00:00".
Metadata takenOn(const QByteArray &dateTime)
{
    Metadata metadata;
    metadata.taken = dateTime;
    return metadata;
}

Exiv2::ExifData exifOf(const Metadata &metadata)
{
    Exiv2::ExifData exif;
    if (!metadata.description.isEmpty())
        exif["Exif.Image.ImageDescription"] = metadata.description.toStdString();
    if (!metadata.taken.isEmpty())
        exif["Exif.Photo.DateTimeOriginal"] = metadata.taken.toStdString();
    if (metadata.gps) {
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        // Assigning an empty rational value fixes the entry's type, so that setValue parses the
        // text as fractions: degrees, minutes and seconds, here 48, 51 and 2413/100 = 24.13.
        exif["Exif.GPSInfo.GPSLatitude"] = Exiv2::URationalValue(); // set below
        exif["Exif.GPSInfo.GPSLatitude"].setValue("48/1 51/1 2413/100");
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        exif["Exif.GPSInfo.GPSLongitude"] = Exiv2::URationalValue();
        exif["Exif.GPSInfo.GPSLongitude"].setValue("2/1 17/1 4000/100");
    }
    if (metadata.gpsAltitudeOnly) {
        exif["Exif.GPSInfo.GPSAltitude"] = Exiv2::URationalValue();
        exif["Exif.GPSInfo.GPSAltitude"].setValue("35/1");
    }
    return exif;
}

// The EXIF block as TIFF bytes in the given byte order.
QByteArray tiffOf(const Metadata &metadata, Exiv2::ByteOrder order = Exiv2::bigEndian)
{
    const Exiv2::ExifData exif = exifOf(metadata);
    // An empty result means no EXIF at all, which writeJpeg relies on to leave the segment out.
    if (exif.empty())
        return {};
    Exiv2::Blob blob;
    // The null pointer and zero size say that there is no earlier block to update, so a new one is
    // built in the order asked for.
    Exiv2::ExifParser::encode(blob, nullptr, 0, order, exif);
    return QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
}

// Builds one JPEG segment: 0xff, the marker, a big-endian length, then the content. The length
// counts its own two bytes but not the marker's: 300 bytes of content give 302, written as 01 2e.
// Two bytes hold at most 65535, so content may not exceed 65533 bytes.
QByteArray segment(uchar marker, const QByteArray &content)
{
    const int length = int(content.size()) + 2;
    return QByteArray("\xff", 1) + char(marker) + char(length >> 8) + char(length & 0xff) + content;
}

QImage smallPicture()
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// A JPEG whose metadata segments are put in by hand, as a camera lays them out.
void writeJpeg(const QString &path, const Metadata &metadata, Exiv2::ByteOrder order)
{
    QVERIFY(smallPicture().save(path, "JPEG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray jpeg = file.readAll();
    QByteArray segments;
    // EXIF and XMP share the marker 0xe1, and a reader tells them apart by the identifier that
    // opens the content. Both identifiers end in NULs that belong to them, hence the explicit
    // lengths 6 and 29.
    if (const QByteArray tiff = tiffOf(metadata, order); !tiff.isEmpty())
        segments += segment(0xe1, QByteArray("Exif\0\0", 6) + tiff);
    if (!metadata.xmp.isEmpty())
        segments += segment(0xe1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + metadata.xmp);
    // Offset 2 is just after the two-byte start-of-image marker, which must stay first; the
    // segments Qt wrote follow the new ones.
    jpeg.insert(2, segments);
    // readAll left the position at the end. Writing from the start needs no truncation, as the new
    // content is never shorter than the old.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(jpeg), jpeg.size());
}

// A PNG or WebP written by Qt, its metadata then by exiv2 as other software puts it there.
void writeByQtAndExiv2(const QString &path, const QByteArray &format, const Metadata &metadata)
{
    // Which formats Qt can write depends on the plugins installed; WebP, for one, comes from a
    // plugin.
    if (!QImageWriter::supportedImageFormats().contains(format))
        QSKIP("Qt has no writer of this format here");
    QVERIFY(smallPicture().save(path, format.constData()));
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    // This replaces the EXIF data in memory only; the file changes when writeMetadata runs.
    image->setExifData(exifOf(metadata));
    image->writeMetadata();
}

// Picks the writer by format, not by the path's extension, so callers must keep the two in step.
// The XMP packet and the byte order apply to "jpeg" and "heic"; other formats take their EXIF
// through exiv2.
void writePicture(const QString &path, const QString &format, const Metadata &metadata,
                  Exiv2::ByteOrder order = Exiv2::bigEndian)
{
    if (format == "jpeg") {
        writeJpeg(path, metadata, order);
    } else if (format == "heic") {
        HeifFixture fixture;
        fixture.image = smallPicture();
        fixture.exif = tiffOf(metadata, order);
        fixture.xmp = metadata.xmp;
        QCOMPARE(writeHeif(fixture, path), QString());
    } else {
        writeByQtAndExiv2(path, format.toLatin1(), metadata);
    }
}

// Names the same place as the EXIF position in exifOf, but in minutes with decimals: 24.13 seconds
// are 0.4022 minutes, so 51 minutes 24.13 seconds become 51.4022.
const QByteArray XmpWithLocation = R"(<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:exif="http://ns.adobe.com/exif/1.0/"
 exif:GPSLatitude="48,51.4022N" exif:GPSLongitude="2,17.6667E"/>
</rdf:RDF></x:xmpmeta><?xpacket end='w'?>)";

const QByteArray XmpWithDescription = R"(<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:description><rdf:Alt>
<rdf:li xml:lang="x-default">Harbour at dawn</rdf:li></rdf:Alt></dc:description></rdf:Description>
</rdf:RDF></x:xmpmeta><?xpacket end='w'?>)";

} // namespace

void TestPictureMetadata::initTestCase()
{
    // QtTest calls initTestCase once before the other tests, so exiv2's XMP parser is ready before
    // a picture is written or read.
    Exiv2::XmpParser::initialize();
}

// Each row fills either description or xmp and leaves the other empty, so the caption can only
// have come from that source.
void TestPictureMetadata::otherPicturesGiveTheirCaption_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QByteArray>("xmp");
    QTest::newRow("heic, EXIF") << "heic" << QByteArray("Harbour at dawn") << QByteArray();
    QTest::newRow("heic, XMP") << "heic" << QByteArray() << XmpWithDescription;
    QTest::newRow("png") << "png" << QByteArray("Harbour at dawn") << QByteArray();
    QTest::newRow("webp") << "webp" << QByteArray("Harbour at dawn") << QByteArray();
}

void TestPictureMetadata::otherPicturesGiveTheirCaption()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, description);
    QFETCH(QByteArray, xmp);
    QTemporaryDir folder;
    const QString picture = folder.filePath("a." + format);
    Metadata metadata;
    metadata.description = description;
    metadata.xmp = xmp;
    writePicture(picture, format, metadata);
    QCOMPARE(captionOfPhoto(picture), QString("Harbour at dawn"));
}

void TestPictureMetadata::otherPicturesAreOrderedByDateTaken()
{
    QTemporaryDir folder;
    // The years run 2020, 2019, 2021, 2018 from a to d, so neither the names' order nor the order
    // of writing gives the expected result. The little-endian JPEG would sort wrongly if its byte
    // order were ignored.
    writePicture(folder.filePath("a.heic"), "heic", takenOn("2020:05:01 10:00:00"));
    writePicture(folder.filePath("b.png"), "png", takenOn("2019:05:01 10:00:00"));
    writePicture(folder.filePath("c.jpg"), "jpeg", takenOn("2021:05:01 10:00:00"), Exiv2::littleEndian);
    writePicture(folder.filePath("d.webp"), "webp", takenOn("2018:05:01 10:00:00"));
    PhotoDates dates;
    QCOMPARE(dates.inDateOrder(folder.path(), {"a.heic", "b.png", "c.jpg", "d.webp"}),
             QStringList({"d.webp", "b.png", "a.heic", "c.jpg"}));
}

void TestPictureMetadata::whereAPhotoWasTakenIsTold_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<bool>("gpsAltitudeOnly");
    QTest::addColumn<QByteArray>("xmp");
    // Held as an int, a type the table knows already, and cast back to Exiv2::ByteOrder when the
    // picture is written.
    QTest::addColumn<int>("byteOrder");
    QTest::addColumn<bool>("carries");

    const int big = Exiv2::bigEndian, little = Exiv2::littleEndian;
    QTest::newRow("jpeg, no metadata") << "jpeg" << false << false << QByteArray() << big << false;
    // Has the same columns as the row above; the test tells the two apart by the first row's name.
    QTest::newRow("jpeg, EXIF without GPS") << "jpeg" << false << false << QByteArray() << big << false;
    QTest::newRow("jpeg, GPS, big-endian") << "jpeg" << true << false << QByteArray() << big << true;
    QTest::newRow("jpeg, GPS, little-endian") << "jpeg" << true << false << QByteArray() << little << true;
    QTest::newRow("jpeg, GPS altitude alone") << "jpeg" << false << true << QByteArray() << little << false;
    // The EXIF block of this picture holds a description alone, so the location can only be found
    // in the XMP packet.
    QTest::newRow("jpeg, XMP location") << "jpeg" << false << false << XmpWithLocation << big << true;
    QTest::newRow("jpeg, XMP without location") << "jpeg" << false << false << XmpWithDescription << big << false;
    QTest::newRow("heic, GPS") << "heic" << true << false << QByteArray() << big << true;
    QTest::newRow("heic, no GPS") << "heic" << false << false << QByteArray() << big << false;
    QTest::newRow("png, GPS") << "png" << true << false << QByteArray() << big << true;
    QTest::newRow("webp, GPS") << "webp" << true << false << QByteArray() << little << true;
}

void TestPictureMetadata::whereAPhotoWasTakenIsTold()
{
    QFETCH(QString, format);
    QFETCH(bool, gps);
    QFETCH(bool, gpsAltitudeOnly);
    QFETCH(QByteArray, xmp);
    QFETCH(int, byteOrder);
    QFETCH(bool, carries);
    QTemporaryDir folder;
    const QString picture = folder.filePath("a." + format);
    Metadata metadata;
    // Every row but the one named here gets a description, so its picture has an EXIF block even
    // without GPS. Renaming that row means changing this text too, or it would no longer test a
    // picture without metadata. Comparing with a QByteArray compares the characters, not the
    // pointers.
    metadata.description = QTest::currentDataTag() == QByteArray("jpeg, no metadata") ? "" : "Harbour";
    metadata.gps = gps;
    metadata.gpsAltitudeOnly = gpsAltitudeOnly;
    metadata.xmp = xmp;
    writePicture(picture, format, metadata, Exiv2::ByteOrder(byteOrder));
    QCOMPARE(carriesLocation(picture), carries);
}

QTEST_GUILESS_MAIN(TestPictureMetadata)
#include "test_picture_metadata.moc"
