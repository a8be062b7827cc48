#include "album/media/file_kinds.h"

#include "album/media/picture_format.h"

#include <QBuffer>
#include <QImageReader>

namespace lumifolio {

namespace {

bool hasAt(const QByteArray &head, qsizetype at, const char *tag)
{
    return head.mid(at, qsizetype(qstrlen(tag))) == tag;
}

// An MPEG audio frame (layer I to III) or an ADTS frame of AAC: 11 or 12 sync bits, then a
// layer that is not the reserved one, or ADTS's own.
bool startsWithAudioFrame(const QByteArray &head)
{
    if (head.size() < 2 || quint8(head[0]) != 0xFF || (quint8(head[1]) & 0xE0) != 0xE0)
        return false;
    const quint8 second = quint8(head[1]);
    const bool mpegLayer = (second & 0x06) != 0 && (second & 0x18) != 0x08;
    const bool adts = (second & 0xF6) == 0xF0;
    return mpegLayer || adts;
}

bool startsLikeM4a(const QByteArray &head)
{
    if (!hasAt(head, 4, "ftyp"))
        return false;
    for (const char *brand : {"M4A ", "M4B ", "M4P ", "F4A "}) {
        if (hasAt(head, 8, brand))
            return true;
    }
    return false;
}

} // namespace

bool startsLikePicture(const QByteArray &head)
{
    // Qt reads WebP only through a plugin that may not be installed.
    if (hasAt(head, 0, "RIFF") && hasAt(head, 8, "WEBP"))
        return true;
    // A HEIC or AVIF, of which the album makes a JPEG.
    if (pictureFormatOf(head) == PictureFormat::Heif)
        return true;
    QByteArray bytes = head;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Only what every browser shows: some other readers (TGA) take almost any bytes.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
}

bool startsLikeSound(const QByteArray &head)
{
    return (hasAt(head, 0, "RIFF") && hasAt(head, 8, "WAVE")) || hasAt(head, 0, "ID3") || hasAt(head, 0, "OggS")
        || hasAt(head, 0, "fLaC") || hasAt(head, 0, "MThd")
        || (hasAt(head, 0, "FORM") && (hasAt(head, 8, "AIFF") || hasAt(head, 8, "AIFC"))) || startsLikeM4a(head)
        || startsWithAudioFrame(head);
}

} // namespace lumifolio
