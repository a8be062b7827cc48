/*
 * Checks the JPEG copies made from HEIC, AVIF, PNG and WebP pictures: their size and orientation,
 * their colours, what metadata they carry, and when an existing copy is kept. A test writes a
 * small picture of known colours into its own temporary folder, hands makeCopies a list of jobs,
 * and reads the finished file back. Pictures that could not be read properly come back as job
 * indexes in the result, while an exception becomes a failure text. JPEG is lossy, so colours are
 * mostly compared within a tolerance instead of exactly.
 */
#include "album/host/build_progress.h"
#include "album/media/scaled_copies.h"
#include "album/rebuild/build_context.h"
#include "support/heif_writer.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <libheif/heif.h>
#include <limits>
#include <sys/stat.h>

using namespace lumifolio;

class TestPictureCopies : public QObject {
    Q_OBJECT
private slots:
    void picturesAreCopiedUprightAndBare_data();
    void picturesAreCopiedUprightAndBare();
    void wideGamutColoursComeOutInSrgb_data();
    void wideGamutColoursComeOutInSrgb();
    void hdrLightIsToneMappedNotClipped_data();
    void hdrLightIsToneMappedNotClipped();
    void aDamagedPictureIsNamedAndLeavesNoCopy_data();
    void aDamagedPictureIsNamedAndLeavesNoCopy();
    void aCurrentCopyIsKeptAndAnOtherOneRemade_data();
    void aCurrentCopyIsKeptAndAnOtherOneRemade();
    void thePlayMarkChangesOnlyTheMiddle();
};

namespace {

// The two reds lie 130 apart, far more than the tolerances of 24 and 12 used on them, so a marker
// in the wrong corner cannot pass for ground or the reverse.
const QColor Marker(220, 30, 30);
const QColor Ground(90, 140, 200);

// Ground with a marker in the top left corner, to tell which way the copy came out.
QImage markedPicture(QSize size, QImage::Format format = QImage::Format_RGB32, QColor ground = Ground)
{
    QImage image(size, format);
    image.fill(ground);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 4, size.height() / 4, Marker);
    return image;
}

// Gives the picture an EXIF orientation, as a phone's editor leaves it; an empty text or why not.
QString withExifOrientation(const QString &path, int orientation)
{
    // The # makes exiftool take the value as a raw number. Without -overwrite_original it would
    // leave a backup beside the picture and upset the count of files in the folder. If exiftool
    // cannot be started, execute returns a negative status, which also ends in the failure text.
    const int status = QProcess::execute(
        "exiftool", {"-q", "-overwrite_original", "-Orientation#=" + QString::number(orientation), path});
    return status == 0 ? QString() : QStringLiteral("exiftool cannot write the orientation (status %1)").arg(status);
}

// Writes the picture in the given format; an empty text or why not.
QString writePicture(const QString &format, const QString &path, QSize size, int orientation)
{
    if (format == "heic" || format == "avif") {
        HeifFixture fixture;
        fixture.image = markedPicture(size);
        fixture.avif = format == "avif";
        fixture.orientation = orientation;
        // What must not reach the copy: the camera's EXIF and XMP.
        fixture.exif = QByteArray("MM\0\x2a\0\0\0\x08\0\0\0\0\0\0", 14);
        fixture.xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
        return writeHeif(fixture, path);
    }
    // The format text picks the pixel layout, and the file type is settled separately below: png16
    // and png transparent both end up as png. The marker stays opaque on the transparent ground.
    QImage image = format == "png16"  ? markedPicture(size, QImage::Format_RGBX64)
        : format == "png transparent" ? markedPicture(size, QImage::Format_ARGB32, Qt::transparent)
                                      : markedPicture(size);
    image.setText("Comment", "taken at home, 12 Elm Street");
    const QByteArray kind = format == "webp" ? "webp" : "png";
    // WebP support comes from an optional Qt plugin, so a missing writer is told as text, on which
    // the test skips the row.
    if (!QImageWriter::supportedImageFormats().contains(kind))
        return "Qt has no " + kind + " writer here";
    QImageWriter writer(path, kind);
    if (kind == "webp")
        writer.setQuality(100);
    if (!writer.write(image))
        return writer.errorString();
    // Orientation 1 is upright and needs no tag, so exiftool is not called for it.
    return orientation == 1 ? QString() : withExifOrientation(path, orientation);
}

// When failure is set, done is merely default-constructed and its lists are empty, which would
// look like success. Check failure before reading done.
struct Copies {
    ScaledCopiesDone done;
    QString failure;
};

Copies makeCopies(const QVector<ScaledJob> &jobs)
{
    RecordingHost host;
    const BuildContext outsideBuild;
    // Whatever is thrown becomes one fixed text, so the calling test fails at its own comparison
    // instead of through an exception leaving the slot.
    try {
        return {makeScaledCopies(outsideBuild, jobs, BuildStep::WebCopies, host), {}};
    } catch (...) {
        return {{}, "the copies failed"};
    }
}

// The bounds are inclusive and alpha is ignored: with a tolerance of 12, a wanted red of 90
// accepts 78 to 102.
bool near(QColor seen, QColor wanted, int tolerance)
{
    return std::abs(seen.red() - wanted.red()) <= tolerance && std::abs(seen.green() - wanted.green()) <= tolerance
        && std::abs(seen.blue() - wanted.blue()) <= tolerance;
}

QString describe(QColor colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor centreOf(const QString &path)
{
    // An unreadable file gives an invalid colour, which reads as black and so misses the much
    // lighter colours wanted here.
    const QImage image(path);
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

void TestPictureCopies::picturesAreCopiedUprightAndBare_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("longEdge");
    QTest::addColumn<QSize>("copySize");
    QTest::addColumn<QColor>("ground");

    // A limit no picture reaches. The copy then keeps its 400 x 300 pixels, as pictures are not
    // enlarged to the long edge, while a limit of 200 halves both sides to 200 x 150.
    const int fullSize = std::numeric_limits<int>::max();
    QTest::newRow("heic") << "heic"
                          << "a.heic" << 1 << 200 << QSize(200, 150) << Ground;
    QTest::newRow("heic, full size") << "heic"
                                     << "a.heic" << 1 << fullSize << QSize(400, 300) << Ground;
    // The HEIF's own rotation: stored on its side, shown upright.
    QTest::newRow("heic turned a quarter") << "heic"
                                           << "a.heic" << 6 << 200 << QSize(150, 200) << Ground;
    QTest::newRow("heic mirrored") << "heic"
                                   << "a.heic" << 2 << 200 << QSize(200, 150) << Ground;
    // The content decides how the picture is read, not the ending of its name.
    QTest::newRow("heic named as a JPEG") << "heic"
                                          << "a.jpg" << 1 << 200 << QSize(200, 150) << Ground;
    QTest::newRow("avif") << "avif"
                          << "a.avif" << 1 << 200 << QSize(200, 150) << Ground;
    QTest::newRow("png") << "png"
                         << "a.png" << 1 << 200 << QSize(200, 150) << Ground;
    QTest::newRow("png, 16 bits") << "png16"
                                  << "a.png" << 1 << fullSize << QSize(400, 300) << Ground;
    // JPEG has no alpha channel, so the transparent ground has to be laid on a colour, and white
    // is expected.
    QTest::newRow("png, transparent on white") << "png transparent"
                                               << "a.png" << 1 << 200 << QSize(200, 150) << QColor(Qt::white);
    QTest::newRow("webp") << "webp"
                          << "a.webp" << 1 << 200 << QSize(200, 150) << Ground;
}

void TestPictureCopies::picturesAreCopiedUprightAndBare()
{
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(int, orientation);
    QFETCH(int, longEdge);
    QFETCH(QSize, copySize);
    QFETCH(QColor, ground);
    QTemporaryDir folder;
    const QString picture = folder.filePath(name), copy = folder.filePath("copy.jpg");
    const QString failure = writePicture(format, picture, {400, 300}, orientation);
    // A picture that cannot be prepared says nothing about the copies, so the row is skipped with
    // the reason, not failed.
    if (!failure.isEmpty())
        QSKIP(qPrintable(failure));

    const Copies copies = makeCopies({{picture, {{copy, {CopyFit::LongEdge, longEdge}, 92}}}});
    QCOMPARE(copies.failure, QString());
    QVERIFY(copies.done.undecodable.isEmpty());
    QVERIFY(copies.done.damaged.isEmpty());

    QImageReader reader(copy);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The turn has to be in the pixels themselves. An orientation left in the copy would make
    // viewers turn it a second time, and QImageReader does not apply one by default, so the size
    // below is that of the stored pixels.
    QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
    const QImage image = reader.read();
    QCOMPARE(image.size(), copySize);
    // The marker is where the picture shows it: top left, top right when mirrored or turned a
    // quarter clockwise.
    const bool onTheRight = orientation == 2 || orientation == 6;
    // In a 200 x 150 copy the marker covers about 50 x 37 pixels, and the sample is taken at (12,
    // 9), or (187, 9) on the right, well inside it. Turned a quarter, the copy is 150 x 200 and
    // the sample is at (140, 12).
    const QPoint marker(onTheRight ? copySize.width() * 15 / 16 : copySize.width() / 16, copySize.height() / 16);
    const QPoint inGround(copySize.width() / 2, copySize.height() * 3 / 4);
    QVERIFY2(near(image.pixelColor(marker), Marker, 24), qPrintable(describe(image.pixelColor(marker))));
    QVERIFY2(near(image.pixelColor(inGround), ground, 12), qPrintable(describe(image.pixelColor(inGround))));
    // Nothing but the pixels and the record: no EXIF, XMP, profile or text of the picture.
    QStringList segments;
    for (const JpegSegment &segment : jpegSegmentsOf(copy)) {
        // Markers below e0 hold the tables and the coded picture, and e0 is the JFIF header; both
        // are passed over. What is collected is other application data and comments, and a single
        // comment, fe, is allowed.
        if (segment.marker >= 0xe0 && segment.marker != 0xe0)
            segments << QString::number(segment.marker, 16);
        if (segment.marker == 0xfe)
            QVERIFY2(!segment.data.contains("Elm Street"), segment.data.constData());
    }
    QCOMPARE(segments, QStringList({"fe"}));
    QVERIFY(QFileInfo(copy).size() > 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2); // no temporary left
}

// A colour inside sRGB but described in a wider space: converted, it shows as the photographer
// saw it; taken for sRGB, it comes out duller.
void TestPictureCopies::wideGamutColoursComeOutInSrgb_data()
{
    // primaries is the code written into the HEIF, and space is the same set of colours as Qt
    // knows it, from which the wanted result is worked out. The two must agree in every row, or
    // the test would expect the wrong colour.
    QTest::addColumn<int>("primaries");
    QTest::addColumn<bool>("asIcc");
    QTest::addColumn<QColorSpace>("space");
    QTest::addColumn<bool>("colourBox");

    // The control row: sRGB to sRGB leaves the stored (170, 80, 60) as it is.
    QTest::newRow("sRGB") << 1 << false << QColorSpace(QColorSpace::SRgb) << true;
    QTest::newRow("Display P3") << 12 << false << QColorSpace(QColorSpace::DisplayP3) << true;
    QTest::newRow("Display P3, in the coded data") << 12 << false << QColorSpace(QColorSpace::DisplayP3) << false;
    QTest::newRow("Display P3, ICC profile") << 12 << true << QColorSpace(QColorSpace::DisplayP3) << true;
    QTest::newRow("BT.2020") << 9 << false
                             << QColorSpace(QPointF(0.3127, 0.3290), QPointF(0.708, 0.292), QPointF(0.170, 0.797),
                                            QPointF(0.131, 0.046), QColorSpace::TransferFunction::SRgb)
                             << true;
}

void TestPictureCopies::wideGamutColoursComeOutInSrgb()
{
    QFETCH(int, primaries);
    QFETCH(bool, asIcc);
    QFETCH(QColorSpace, space);
    QFETCH(bool, colourBox);
    QTemporaryDir folder;
    const QString picture = folder.filePath("a.heic"), copy = folder.filePath("copy.jpg");
    const QColor stored(170, 80, 60);
    HeifFixture fixture;
    fixture.image = QImage(64, 48, QImage::Format_RGB32);
    fixture.image.fill(stored);
    fixture.primaries = primaries;
    if (asIcc)
        fixture.icc = space.iccProfile();
    fixture.colourBox = colourBox;
    QCOMPARE(writeHeif(fixture, picture), QString());

    QCOMPARE(makeCopies({{picture, {{copy, {CopyFit::LongEdge, 64}}}}}).failure, QString());

    // Qt's own conversion of the stored colour gives the value to expect, so no results need to be
    // kept in the table.
    const QColor wanted = QColor::fromRgb(space.transformationToColorSpace(QColorSpace::SRgb).map(stored.rgb()));
    // libheif 1.15 (Debian 12) tells only the colours of a colr box: those of the HEVC data alone
    // come out as sRGB. Phones write a colr box; a later libheif may tell both.
    if (!colourBox && QByteArray(heif_get_version()).startsWith("1.15."))
        QEXPECT_FAIL("", "libheif 1.15 does not tell the colours of the coded data", Continue);
    // Where a failure was announced just above, this check has to fail: QtTest reports an
    // unexpected pass as a failure too.
    QVERIFY2(near(centreOf(copy), wanted, 6), qPrintable(describe(centreOf(copy)) + " for " + describe(wanted)));
}

// Greys at given light in a 10-bit BT.2020 picture: diffuse white (203 nits) near SDR white,
// brighter light rolled off above it rather than clipped, half of white where SDR has it.
void TestPictureCopies::hdrLightIsToneMappedNotClipped_data()
{
    QTest::addColumn<int>("transfer");
    QTest::addColumn<QVector<double>>("levels"); // of half, diffuse and peak white
    // ST 2084 for 101.5, 203 and 1000 nits.
    QTest::newRow("PQ") << 16 << QVector<double>{0.5081, 0.5806, 0.7518};
    // HLG: 0.75 is diffuse white; half of it and the peak on a 1000-nit screen.
    QTest::newRow("HLG") << 18 << QVector<double>{0.6100, 0.75, 1.0};
}

void TestPictureCopies::hdrLightIsToneMappedNotClipped()
{
    QFETCH(int, transfer);
    QFETCH(QVector<double>, levels);
    QTemporaryDir folder;
    const QString picture = folder.filePath("a.heic"), copy = folder.filePath("copy.jpg");
    HeifFixture fixture;
    fixture.image = QImage(192, 64, QImage::Format_RGBX64);
    for (int band = 0; band < 3; ++band) {
        // A level is a fraction of the full 16-bit range: 0.75 becomes 49151 and 1.0 becomes
        // 65535. Equal channels make a neutral grey, which a change of primaries should leave
        // neutral.
        const quint16 value = quint16(std::lround(levels[band] * 65535));
        QPainter(&fixture.image).fillRect(band * 64, 0, 64, 64, QColor::fromRgba64(value, value, value));
    }
    fixture.primaries = 9;
    fixture.transfer = transfer;
    fixture.bitDepth = 10;
    QCOMPARE(writeHeif(fixture, picture), QString());

    QCOMPARE(makeCopies({{picture, {{copy, {CopyFit::LongEdge, 192}}}}}).failure, QString());

    const QImage image(copy);
    QVector<int> greys;
    for (int band = 0; band < 3; ++band) {
        // Samples at x = 32, 96 and 160, the middle of each band, stay clear of the edges, where
        // JPEG mixes neighbouring greys. The long edge of 192 leaves the picture unscaled, so the
        // bands are still 64 wide.
        const QColor seen = image.pixelColor(band * 64 + 32, 32);
        QVERIFY2(std::abs(seen.red() - seen.blue()) <= 6 && std::abs(seen.green() - seen.blue()) <= 6,
                 qPrintable(describe(seen))); // grey stays grey
        greys << seen.green();
    }
    const QString seen = QStringLiteral("%1, %2, %3").arg(greys[0]).arg(greys[1]).arg(greys[2]);
    // Half of diffuse white is sRGB's 188 below the knee; white itself a little under the peak.
    QVERIFY2(greys[0] >= 170 && greys[0] <= 200, qPrintable(seen));
    // The upper bound keeps room for brighter light. If everything above diffuse white were
    // clipped, white itself would come out at 255 and fail here.
    QVERIFY2(greys[1] >= 215 && greys[1] <= 250, qPrintable(seen));
    QVERIFY2(greys[2] >= 250, qPrintable(seen));
}

void TestPictureCopies::aDamagedPictureIsNamedAndLeavesNoCopy_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short") << "cut short";
    QTest::newRow("empty") << "empty";
    QTest::newRow("a HEIF box and nothing else") << "header only";
}

void TestPictureCopies::aDamagedPictureIsNamedAndLeavesNoCopy()
{
    QFETCH(QString, damage);
    QTemporaryDir folder;
    const QString picture = folder.filePath("a.heic"), copy = folder.filePath("copy.jpg");
    const QString good = folder.filePath("good.heic"), goodCopy = folder.filePath("good copy.jpg");
    HeifFixture fixture;
    fixture.image = markedPicture({400, 300});
    QCOMPARE(writeHeif(fixture, good), QString());
    const QByteArray whole = readBytes(good);
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damage == "cut short"   ? whole.left(whole.size() * 2 / 3)
                   : damage == "empty" ? QByteArray()
                                       : whole.left(32));
    // Closing flushes the bytes to disk; the copying opens the file by its path and could
    // otherwise find it incomplete.
    file.close();

    const Copies copies =
        makeCopies({{picture, {{copy, {CopyFit::LongEdge, 200}}}}, {good, {{goodCopy, {CopyFit::LongEdge, 200}}}}});

    QCOMPARE(copies.failure, QString());
    // Both outcomes are accepted, as it depends on the decoder how much of a broken file can be
    // used. Either the picture at index 0 is undecodable and has no copy, or it is listed as
    // damaged and has a copy of full size. Index 1, the good picture, must not appear in the list
    // compared.
    if (copies.done.undecodable == QVector<int>{0}) {
        QVERIFY(!QFile::exists(copy));
    } else {
        QCOMPARE(copies.done.damaged, QVector<int>{0}); // what could be read, named as damaged
        QVERIFY(QImage(copy).size() == QSize(200, 150));
    }
    QCOMPARE(QImage(goodCopy).size(), QSize(200, 150)); // the rest goes on
    // Three files are always expected: the two sources and the good copy. The damaged picture's
    // copy may be the fourth; anything beyond that is a leftover.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files);
    QVERIFY2(left.size() == 3 + (QFile::exists(copy) ? 1 : 0), qPrintable(left.join(", ")));
}

// A copy records how it was made; the same asked again keeps it, other options remake it.
void TestPictureCopies::aCurrentCopyIsKeptAndAnOtherOneRemade_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("playMark");
    QTest::addColumn<bool>("remade");

    // The first copy is made at quality 92 without a mark, so this row repeats its options exactly
    // and the two below change one each.
    QTest::newRow("the same again") << 92 << false << false;
    QTest::newRow("another quality") << 85 << false << true;
    QTest::newRow("a play mark") << 92 << true << true;
}

void TestPictureCopies::aCurrentCopyIsKeptAndAnOtherOneRemade()
{
    QFETCH(int, quality);
    QFETCH(bool, playMark);
    QFETCH(bool, remade);
    QTemporaryDir folder;
    const QString picture = folder.filePath("a.heic"), copy = folder.filePath("copy.jpg");
    HeifFixture fixture;
    fixture.image = markedPicture({400, 300});
    QCOMPARE(writeHeif(fixture, picture), QString());
    QCOMPARE(makeCopies({{picture, {{copy, {CopyFit::LongEdge, 200}, 92}}}}).failure, QString());
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(copy).constData(), &before), 0);

    QCOMPARE(makeCopies({{picture, {{copy, {CopyFit::LongEdge, 200}, quality, playMark}}}}).failure, QString());

    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(copy).constData(), &after), 0);
    // The inode tells a kept file from a new one, even if both were written within the same clock
    // tick. This relies on a remade copy being a new file put in place of the old: rewriting the
    // old file in place would keep its inode and look like a kept copy.
    QCOMPARE(after.st_ino != before.st_ino, remade);
}

// The mark is drawn in the middle; the edges stay as the picture has them.
void TestPictureCopies::thePlayMarkChangesOnlyTheMiddle()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath("a.png");
    QImage source(320, 240, QImage::Format_RGB32);
    source.fill(QColor(120, 120, 120));
    QVERIFY(source.save(picture));
    const QString plain = folder.filePath("plain.jpg"), marked = folder.filePath("marked.jpg");

    // One job makes both copies from the same source. The edge pixels are compared exactly further
    // down, so the default quality used for plain has to match the 85 given for marked.
    QCOMPARE(
        makeCopies({{picture, {{plain, {CopyFit::Height, 140}}, {marked, {CopyFit::Height, 140}, 85, true}}}}).failure,
        QString());

    const QImage without(plain), with(marked);
    // The width follows from the height: 320 x 140 / 240 is 186.67, rounded to 187. The centre is
    // then (93, 70).
    QCOMPARE(with.size(), QSize(187, 140));
    const QPoint centre(with.width() / 2, with.height() / 2);
    QVERIFY2(qGray(with.pixel(centre)) > 220, "a white triangle in the middle");
    // Inside the circle, beside the triangle: darker than the picture.
    const QPoint inRing = centre + QPoint(0, 140 / 6 - 3);
    // The point lies 140 / 6 - 3 = 20 pixels below the centre. The source grey is 120, so the
    // circle has to bring it below about 95.
    QVERIFY2(qGray(with.pixel(inRing)) < qGray(without.pixel(inRing)) - 25, "a dark circle around it");
    // Away from it, the pixels are the picture's.
    for (const QPoint edge : {QPoint(4, 4), QPoint(182, 4), QPoint(4, 135), QPoint(182, 135), QPoint(30, 70)})
        QCOMPARE(with.pixel(edge), without.pixel(edge));
}

// Filling rectangles on a QImage needs no GUI application; drawing text with QPainter would.
QTEST_GUILESS_MAIN(TestPictureCopies)
#include "test_picture_copies.moc"
