/*
 * Feeds the first bytes of files to startsLikePicture and startsLikeSound and checks both answers.
 * Qt encodes the JPEG, PNG and BMP heads, while the other heads are written out by hand. Heads
 * that both checks must refuse stand beside close relatives that one accepts, such as AVI beside
 * WAV.
 */
#include "album/media/file_kinds.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace lumifolio;

class TestFileKinds : public QObject {
    Q_OBJECT
private slots:
    void knownByTheirLeadingBytes_data();
    void knownByTheirLeadingBytes();
};

namespace {

QByteArray picture(const char *format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed write ends the program, since an empty head would look like a wrong answer from the
    // check under test.
    if (!image.save(&buffer, format))
        qFatal("cannot write a %s picture", format);
    return bytes;
}

QByteArray bytes(std::initializer_list<int> values)
{
    // 0xFF does not fit a signed char inside braces, so the values come as int and are cast one by
    // one.
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

} // namespace

void TestFileKinds::knownByTheirLeadingBytes_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("sound");
    QTest::newRow("JPEG") << picture("JPEG") << true << false;
    QTest::newRow("PNG") << picture("PNG") << true << false;
    // Qt writes no GIF: a 1x1 one as a painter would save it.
    QTest::newRow("GIF") << QByteArray("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff!\xf9\x04\x01\0\0\0\0,\0\0\0\0"
                                       "\x01\0\x01\0\0\x02\x02D\x01\0;",
                                       43)
                         << true << false;
    // The length is given because a plain string would end at the first zero byte. WebP, WAV and
    // AVI share the leading RIFF; bytes 8 to 11 tell them apart.
    QTest::newRow("WebP") << QByteArray("RIFF\x1a\0\0\0WEBPVP8L", 16) << true << false;
    QTest::newRow("BMP") << picture("BMP") << true << false;
    QTest::newRow("a password file") << QByteArray("root:x:0:0:root:/root:/bin/bash\n") << false << false;
    QTest::newRow("a page") << QByteArray("<html><body>cover</body></html>") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("WAV") << QByteArray("RIFF\x24\x1f\0\0WAVEfmt ", 16) << false << true;
    QTest::newRow("RIFF of another kind (AVI)") << QByteArray("RIFF\x24\x1f\0\0AVI LIST", 16) << false << false;
    QTest::newRow("MP3 with ID3") << QByteArray("ID3\x04\0\0\0\0\0\0", 10) << false << true;
    QTest::newRow("MP3 frame") << bytes({0xFF, 0xFB, 0x90, 0x64}) << false << true;
    // 0xE0 completes the eleven sync bits but leaves the layer bits 00, which MPEG audio reserves.
    // 0xF1 below has layer 00 too, yet its twelve sync bits mark ADTS.
    QTest::newRow("MPEG frame of a reserved layer") << bytes({0xFF, 0xE0, 0x90, 0x64}) << false << false;
    QTest::newRow("AAC in ADTS") << bytes({0xFF, 0xF1, 0x50, 0x80}) << false << true;
    QTest::newRow("Ogg") << QByteArray("OggS\0\x02", 6) << false << true;
    QTest::newRow("FLAC") << QByteArray("fLaC\0\0\0\x22") << false << true;
    QTest::newRow("MIDI") << QByteArray("MThd\0\0\0\x06") << false << true;
    QTest::newRow("AIFF") << QByteArray("FORM\0\0\x10\0AIFFCOMM", 16) << false << true;
    // The literal is split so that the f of ftyp is not read as one more hex digit of \x20.
    QTest::newRow("M4A") << QByteArray("\0\0\0\x20"
                                       "ftypM4A \0\0\0\0",
                                       16)
                         << false << true;
    QTest::newRow("MP4 video") << QByteArray("\0\0\0\x20"
                                             "ftypisom\0\0\x02\0",
                                             16)
                               << false << false;
}

void TestFileKinds::knownByTheirLeadingBytes()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, picture);
    QFETCH(bool, sound);
    QCOMPARE(startsLikePicture(head), picture);
    QCOMPARE(startsLikeSound(head), sound);
}

QTEST_GUILESS_MAIN(TestFileKinds)
#include "test_file_kinds.moc"
