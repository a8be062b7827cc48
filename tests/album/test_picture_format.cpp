/*
 * Checks that pictureFormatOf tells a format from a file's leading bytes alone, with no file on
 * disk. The _data method fills a table of byte strings and expected formats, and QtTest runs the
 * test method once per row. Rows for ISO BMFF files get their bytes from fileType, which lays out
 * the brands as a real file would; the other rows spell their bytes out.
 */
#include "album/media/picture_format.h"

#include <QtTest>

using namespace lumifolio;

Q_DECLARE_METATYPE(PictureFormat)

class TestPictureFormat : public QObject {
    Q_OBJECT
private slots:
    void formatIsToldByContent_data();
    void formatIsToldByContent();
};

namespace {

// An ISO BMFF file's start: its "ftyp" box with the brands given, then a box of its data.
QByteArray fileType(const QByteArray &major, const QList<QByteArray> &compatible)
{
    QByteArray box = "ftyp" + major + QByteArray(4, '\0');
    for (const QByteArray &brand : compatible)
        box += brand;
    // The size counts its own four bytes too: "heic" with two compatible brands gives 4 + 4 + 4 +
    // 8 = 20, plus 4, so 24.
    const quint32 size = quint32(box.size() + 4);
    QByteArray bytes(4, '\0');
    qToBigEndian(size, bytes.data());
    // The explicit 8 keeps the leading NULs, at which a plain literal would end.
    return bytes + box + QByteArray("\0\0\0\x10mdat", 8) + QByteArray(8, 'x');
}

} // namespace

void TestPictureFormat::formatIsToldByContent_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<PictureFormat>("format");

    QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe1\0\x10", 6) << PictureFormat::Jpeg;
    QTest::newRow("HEIC of a phone") << fileType("heic", {"mif1", "heic"}) << PictureFormat::Heif;
    QTest::newRow("HEIF, image brand compatible only") << fileType("mif1", {"mif1", "heix"}) << PictureFormat::Heif;
    QTest::newRow("AVIF") << fileType("avif", {"avif", "mif1", "miaf"}) << PictureFormat::Heif;
    QTest::newRow("HEIF image sequence") << fileType("msf1", {"msf1", "hevc"}) << PictureFormat::Heif;
    QTest::newRow("MOV of a phone") << fileType("qt  ", {"qt  "}) << PictureFormat::Video;
    QTest::newRow("MP4") << fileType("isom", {"isom", "iso2", "avc1", "mp41"}) << PictureFormat::Video;
    QTest::newRow("M4V") << fileType("M4V ", {"M4V ", "M4A ", "mp42"}) << PictureFormat::Video;
    QTest::newRow("3GP") << fileType("3gp4", {"3gp4", "isom"}) << PictureFormat::Video;
    QTest::newRow("QuickTime without ftyp") << QByteArray("\0\0\0\x08wide\0\0\0\x10mdat", 16) << PictureFormat::Video;
    QTest::newRow("WebM") << QByteArray("\x1a\x45\xdf\xa3\x9f\x42\x86\x81\x01", 9) << PictureFormat::Video;
    QTest::newRow("AVI") << QByteArray("RIFF\0\0\0\0AVI LIST", 16) << PictureFormat::Video;
    // Starts with RIFF just as AVI does; the four letters at offset 8 tell them apart.
    QTest::newRow("WebP") << QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16) << PictureFormat::Other;
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) << PictureFormat::Other;
    // The literal is split because the f of "ftyp" is a hex digit and would be read into the \x18
    // escape. Ten bytes end two letters into the major brand.
    QTest::newRow("cut short") << QByteArray("\0\0\0\x18"
                                             "ftyphe",
                                             10)
                               << PictureFormat::Other;
    QTest::newRow("empty") << QByteArray() << PictureFormat::Other;
}

void TestPictureFormat::formatIsToldByContent()
{
    QFETCH(QByteArray, head);
    QFETCH(PictureFormat, format);
    QCOMPARE(pictureFormatOf(head), format);
}

QTEST_GUILESS_MAIN(TestPictureFormat)
#include "test_picture_format.moc"
