/*
 * Checks jpegDataIsDamaged() against JPEG files put together byte by byte and against photos
 * written by Qt. Small helpers build the markers and segments, and the rows of a data table join
 * them into whole or broken files, each with the expected verdict. The test writes each row's
 * bytes to a temporary file and hands it over open, at its start. A last test guards against false
 * alarms on large files of noise.
 */
#include "album/media/jpeg_damage.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumifolio;

class TestJpegDamage : public QObject {
    Q_OBJECT
private slots:
    void damageIsToldByTheFileItself_data();
    void damageIsToldByTheFileItself();
    void aWholePhotoOfQtsWritingIsNotDamaged();
};

namespace {

// The length counts its own two bytes but not the marker, high byte first: "JFIF" gives 4 + 2 = 6,
// so FF E0 00 06 and then the text.
QByteArray segment(char marker, const QByteArray &data)
{
    const qsizetype length = data.size() + 2;
    return QByteArray("\xff", 1) + marker + char(length >> 8) + char(length & 0xff) + data;
}

const QByteArray start = QByteArray("\xff\xd8", 2) + segment('\xe0', "JFIF");
const QByteArray end("\xff\xd9", 2);
// The size is given because the bytes hold zeros, at which a plain literal would end.
const QByteArray scan = segment('\xda', QByteArray("\x01\x01\x00\x00\x3f\x00", 6));
const QByteArray restartEvery8 = segment('\xdd', QByteArray("\x00\x08", 2));
// Picture data with a byte FF in it, stuffed as FF 00.
const QByteArray data("\x12\xff\x00\x34", 4);

// n must stay within 0 to 7, as restart markers run from FF D0 to FF D7.
QByteArray restart(int n)
{
    return QByteArray("\xff", 1) + char(0xd0 + n);
}

} // namespace

void TestJpegDamage::damageIsToldByTheFileItself_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("whole") << start + scan + data + end << false;
    QTest::newRow("fill bytes before a marker")
        << start + QByteArray("\xff\xff", 2) + scan + data + "\xff" + end << false;
    QTest::newRow("more after the end") << start + scan + data + end + "trailing" << false;
    QTest::newRow("two scans") << start + scan + data + segment('\xc4', "table") + scan + data + end << false;
    QTest::newRow("restarts in turn") << start + restartEvery8 + scan + data + restart(0) + data + restart(1) + data
            + end << false;
    // The count starts over at the second scan, so its first restart is FF D0 again, not FF D1.
    QTest::newRow("restarts begin again with each scan")
        << start + restartEvery8 + scan + data + restart(0) + data + scan + data + restart(0) + data + end << false;
    QTest::newRow("cut short") << start + scan + data << true;
    // Five bytes remain, FF C4 00 07 and "t": the length promises 7 bytes but only 3 are there.
    QTest::newRow("cut amid a segment") << start + segment('\xc4', "table").left(5) << true;
    QTest::newRow("a restart without restart intervals") << start + scan + data + restart(0) + data + end << true;
    // FF D2 follows FF D0 where FF D1 is due.
    QTest::newRow("a restart out of turn")
        << start + restartEvery8 + scan + data + restart(0) + data + restart(2) + data + end << true;
    QTest::newRow("a restart between segments") << start + restart(0) + scan + data + end << true;
    QTest::newRow("stray bytes between segments") << start + "xy" + scan + data + end << true;
    QTest::newRow("no JPEG") << QByteArray("not a picture") << false;
}

void TestJpegDamage::damageIsToldByTheFileItself()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, damaged);
    QTemporaryDir folder;
    QFile photo(folder.filePath("photo.jpg"));
    // Writing leaves the position at the end, hence the seek back.
    QVERIFY(photo.open(QIODevice::ReadWrite) && photo.write(file) == file.size() && photo.seek(0));
    QCOMPARE(jpegDataIsDamaged(photo), damaged);
}

// Large enough to take several reads, with its data full of stuffed bytes.
void TestJpegDamage::aWholePhotoOfQtsWritingIsNotDamaged()
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run.
    QRandomGenerator random(3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("noise.jpg");
    for (const bool progressive : {false, true}) {
        {
            // The writer's block ends before the photo is opened, so its file is closed by then.
            QImageWriter writer(path, "jpeg");
            writer.setProgressiveScanWrite(progressive);
            QVERIFY(writer.write(image));
        }
        QFile photo(path);
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QVERIFY2(!jpegDataIsDamaged(photo), progressive ? "progressive" : "baseline");
    }
}

QTEST_GUILESS_MAIN(TestJpegDamage)
#include "test_jpeg_damage.moc"
