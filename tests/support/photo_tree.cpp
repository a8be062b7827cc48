/*
 * Builds throwaway photo trees and sample files for tests, and reads, edits and measures files. A
 * PhotoTree lays down its photo and album folders when constructed, and its adders create the
 * subfolders they need. The adders and the functions that make JPEG bytes stop the program through
 * qFatal when they fail, while the readers and editors report failure by false or an empty result.
 */
#include "support/photo_tree.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>

namespace lumifolio {

PhotoTree::PhotoTree()
{
    QDir(dir_.path()).mkpath("photos");
    QDir(dir_.path()).mkpath("album");
}

QString PhotoTree::addPhoto(const QString &relativePath, int width, int height)
{
    QString path = photos() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    // The hue comes from the path, so photos with different names tend to differ in colour; the
    // remainder keeps it within 0 to 359.
    image.fill(QColor::fromHsv(int(qHash(relativePath) % 360), 160, 220));
    if (!image.save(path, "JPEG"))
        qFatal("cannot write the test photo %s", qPrintable(path));
    return path;
}

void PhotoTree::addManyPhotos(int count)
{
    // Only this photo is encoded, and the others are copies of its bytes. It is made even when
    // count is below 2.
    QFile first(addPhoto("F1/P1.jpg", 16, 16));
    if (!first.open(QIODevice::ReadOnly))
        qFatal("cannot read the test photo %s", qPrintable(first.fileName()));
    const QByteArray photo = first.readAll();
    // Photo 100 goes to folder 99 / 100 + 1 = 1, and photo 101 to 100 / 100 + 1 = 2.
    for (int n = 2; n <= count; ++n)
        addFile(QString("photos/F%1/P%2.jpg").arg((n - 1) / 100 + 1).arg(n), photo);
}

QString PhotoTree::addSound(const QString &relativePath)
{
    const quint32 samples = 8000; // 8 kHz, 8-bit, mono
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: 4 bytes of "WAVE", 24 of the
    // format chunk and 8 of the data header make 36, plus the samples.
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk size, PCM, one channel, samples per second, bytes per second, bytes per
    // sample frame, bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    // 8-bit WAV samples are unsigned, so silence is the middle value 0x80, not zero.
    wav.append(QByteArray(int(samples), char(0x80)));
    return addFile(relativePath, wav);
}

QString PhotoTree::addFile(const QString &relativePath, const QByteArray &content)
{
    QString path = dir_.path() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

AlbumRequest PhotoTree::request(const QString &homePageName) const
{
    AlbumRequest request;
    request.albumTitle = "Test Album";
    request.photosFolder = photos();
    request.homePagePath = album() + "/" + homePageName;
    return request;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool editInPlace(const QString &path, const QByteArray &bytes)
{
    // The times are taken before the write, which changes them.
    struct stat before {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &before) != 0)
        return false;
    QFile file(path);
    // ReadWrite does not truncate: the file stays the same one, and when the new bytes are
    // shorter, the old ones past their end remain.
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes what QFile has buffered. A flush after the times were set would change the
    // modification time again.
    file.close();
    // Both times: exFAT through FUSE at times drops a change that leaves the access time out.
    const struct timespec kept[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, name.constData(), kept, 0) == 0;
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

bool replaceInFile(const QString &path, const QString &from, const QString &to)
{
    QString text = readText(path);
    // When the text is absent the file is not written at all.
    return text.contains(from) && writeText(path, text.replace(from, to));
}

bool typeCaption(const QString &albumFolder, const QString &pageStem, const QString &caption)
{
    // Both pages must hold the empty span, so a second call for the same photo gives false once a
    // caption is in. If the second page fails, the first is already changed.
    for (const QString &page : {pageStem + ".htm", pageStem + "$H.htm"}) {
        if (!replaceInFile(albumFolder + "/Pages/" + page, R"(<span id="caption"></span>)",
                           R"(<span id="caption">)" + caption + "</span>"))
            return false;
    }
    return true;
}

QStringList readLines(const QString &path)
{
    QStringList lines = readText(path).split("\r\n");
    // A closing CR LF leaves an empty piece: "a\r\nb\r\n" splits into "a", "b" and "". Only that
    // one is dropped, so blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray adobeGreenJpeg(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(QColor(40, 200, 60));
    // This tags the pixels without converting them, so the numbers above are read as Adobe RGB
    // values.
    photo.setColorSpace(QColorSpace::AdobeRgb);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!photo.save(&buffer, "JPEG", 95))
        qFatal("cannot make the test JPEG");
    return jpeg;
}

QString adobeGreenMismatch(const QImage &image)
{
    // An image without a colour space is taken as sRGB, and one tagged otherwise fails whatever
    // its pixels are.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        return QStringLiteral("tagged %1, not sRGB").arg(image.colorSpace().description());
    const QColor expected =
        QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(QColor(40, 200, 60));
    const QColor shown = image.pixelColor(image.rect().center());
    // Each channel may be off by up to 6 on its own.
    if (qAbs(shown.red() - expected.red()) <= 6 && qAbs(shown.green() - expected.green()) <= 6
        && qAbs(shown.blue() - expected.blue()) <= 6)
        return QString();
    return QStringLiteral("%1 against %2").arg(shown.name(), expected.name());
}

QSize shownSize(const QString &path)
{
    QImageReader reader(path);
    // Without this the reader gives the stored size: 64 x 48 with orientation 6 is shown as 48 x
    // 64.
    reader.setAutoTransform(true);
    return reader.read().size();
}

QVector<JpegSegment> jpegSegmentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray jpeg = file.readAll();
    QVector<JpegSegment> segments;
    // Starts after the two bytes of SOI and stops at SOS (0xda), where the picture data begins, or
    // where no marker with a length fits.
    for (qsizetype at = 2; at + 4 <= jpeg.size() && uchar(jpeg.at(at)) == 0xff && uchar(jpeg.at(at + 1)) != 0xda;) {
        // The big-endian length counts its own two bytes but not the marker: 16 means 14 bytes of
        // content and a step of 18 to the next marker.
        const int length = uchar(jpeg.at(at + 2)) << 8 | uchar(jpeg.at(at + 3));
        segments.append({uchar(jpeg.at(at + 1)), jpeg.mid(at + 4, length - 2)});
        at += 2 + length;
    }
    return segments;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// A JPEG of the given stored size whose EXIF says how to turn it (1 upright, 6 a quarter turn
// clockwise); Qt writes no orientation, so the APP1 segment is put in by hand after SOI.
QByteArray jpegWithOrientation(int width, int height, quint8 orientation)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG"))
        qFatal("cannot make the test JPEG");
    // "Exif\0\0", a big-endian TIFF header, one IFD of one entry: Orientation (0x0112), SHORT, 1.
    const QByteArray exif = QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08", 14) + QByteArray("\0\x01", 2)
        + QByteArray("\x01\x12\0\x03\0\0\0\x01\0", 9) + char(orientation) + QByteArray("\0\0", 2)
        + QByteArray("\0\0\0\0", 4);
    // The length counts itself too: the 32 bytes above give 34.
    const int length = int(exif.size()) + 2;
    const QByteArray app1 = QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

} // namespace lumifolio
