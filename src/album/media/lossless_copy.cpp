#include "album/media/lossless_copy.h"

#include "album/media/exif_tiff.h"
#include "album/media/jpeg_damage.h"
#include "album/media/jpeg_head.h"
#include "album/media/jpeg_markers.h"
#include "album/rebuild/jpeg_comment.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QMap>
#include <QSize>

#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <optional>

namespace lumifolio {

using JpegMarker::EndOfImage;
using JpegMarker::HuffmanTables;
using JpegMarker::QuantisationTables;
using JpegMarker::RestartInterval;
using JpegMarker::StartOfScan;

namespace {

constexpr uchar Jfif = 0xe0, Exif = 0xe1, IccProfile = 0xe2, Adobe = 0xee;
constexpr uchar Comment = 0xfe;
constexpr quint16 OrientationTag = 0x0112;

bool isApplication(uchar kind)
{
    return kind >= 0xe0 && kind <= 0xef;
}

// Any SOFn; C4, C8 and CC in their range are tables and a reserved marker.
bool isFrame(uchar kind)
{
    return kind >= 0xc0 && kind <= 0xcf && kind != HuffmanTables && kind != 0xc8 && kind != 0xcc;
}

// A segment of a JPEG: its marker's FF at `at`, `size` bytes in all (marker, length, content).
struct Segment {
    uchar kind = 0;
    qsizetype at = 0;
    qsizetype size = 2;
    bool whole = false; // all its bytes are at hand
    QByteArray bytesOf(const QByteArray &jpeg) const { return jpeg.mid(at, size); }
    QByteArray contentOf(const QByteArray &jpeg) const { return jpeg.mid(at + 4, size - 4); }
};

// The segment whose marker is at `at`, fill bytes before it skipped; none when the bytes hold no
// marker there.
std::optional<Segment> segmentAt(const QByteArray &jpeg, qsizetype at)
{
    while (at + 1 < jpeg.size() && uchar(jpeg.at(at)) == 0xff && uchar(jpeg.at(at + 1)) == 0xff)
        ++at;
    if (at + 2 > jpeg.size() || uchar(jpeg.at(at)) != 0xff)
        return std::nullopt;
    Segment segment;
    segment.kind = uchar(jpeg.at(at + 1));
    segment.at = at;
    if (segment.kind == EndOfImage) {
        segment.whole = true;
        return segment;
    }
    if (at + 4 > jpeg.size())
        return segment;
    const qsizetype length = uchar(jpeg.at(at + 2)) << 8 | uchar(jpeg.at(at + 3));
    if (length < 2)
        return std::nullopt;
    segment.size = 2 + length;
    segment.whole = at + segment.size <= jpeg.size();
    return segment;
}

// What the segments ahead of the picture data tell of copying it as it is.
struct JpegFacts {
    uchar frame = 0; // its SOFn marker
    int precision = 0;
    QSize stored;
    QByteArray componentIds; // a byte each
    bool jfif = false;
    int adobeTransform = -1; // -1: no Adobe segment
    int orientation = 1;
    bool exifSeen = false;
    QMap<int, QByteArray> iccChunks; // by their sequence number
    bool unknownSegment = false;
    QByteArray tables;     // quantisation and Huffman tables, restart interval and frame, in their order
    qsizetype scanAt = -1; // the first SOS
};

int orientationIn(const QByteArray &tiffBytes)
{
    const ExifTiff tiff(tiffBytes);
    const std::optional<quint32> directory = tiff.firstDirectory();
    const std::optional<quint32> at = directory ? tiff.valueAt(*directory, OrientationTag) : std::nullopt;
    const std::optional<quint16> orientation = at ? tiff.word16(*at) : std::nullopt;
    return orientation && *orientation >= 1 && *orientation <= 8 ? *orientation : 1;
}

void readFrame(const QByteArray &content, JpegFacts &facts)
{
    if (content.size() < 6)
        return;
    const int components = uchar(content.at(5));
    if (content.size() < 6 + 3 * components)
        return;
    facts.precision = uchar(content.at(0));
    facts.stored =
        QSize(uchar(content.at(3)) << 8 | uchar(content.at(4)), uchar(content.at(1)) << 8 | uchar(content.at(2)));
    for (int c = 0; c < components; ++c)
        facts.componentIds.append(content.at(6 + 3 * c));
}

// As the JPEG reader reads them: the first EXIF, the profile in chunks of at most 64 KB.
void readSegment(const QByteArray &jpeg, const Segment &segment, JpegFacts &facts)
{
    const QByteArray content = segment.contentOf(jpeg);
    if (segment.kind == Jfif && content.startsWith(QByteArray("JFIF\0", 5))) {
        facts.jfif = true;
    } else if (segment.kind == Exif && content.startsWith(QByteArray("Exif\0\0", 6)) && !facts.exifSeen) {
        facts.exifSeen = true;
        facts.orientation = orientationIn(content.mid(6));
    } else if (segment.kind == IccProfile && content.startsWith(QByteArray("ICC_PROFILE\0", 12))
               && content.size() >= 14) {
        facts.iccChunks.insert(uchar(content.at(12)), content.mid(14));
    } else if (segment.kind == Adobe && content.startsWith("Adobe") && content.size() >= 12) {
        facts.adobeTransform = uchar(content.at(11));
    } else if (segment.kind == QuantisationTables || segment.kind == HuffmanTables || segment.kind == RestartInterval
               || isFrame(segment.kind)) {
        if (isFrame(segment.kind)) {
            facts.frame = segment.kind;
            readFrame(content, facts);
        }
        facts.tables += segment.bytesOf(jpeg);
    } else if (!isApplication(segment.kind) && segment.kind != Comment) {
        facts.unknownSegment = true;
    }
}

// The facts of a JPEG's start, read as far as its first scan; none when it is no JPEG laid
// out so.
std::optional<JpegFacts> factsOf(const QByteArray &head)
{
    if (!head.startsWith("\xff\xd8"))
        return std::nullopt;
    JpegFacts facts;
    for (qsizetype at = 2;;) {
        const std::optional<Segment> segment = segmentAt(head, at);
        if (!segment || segment->kind == EndOfImage)
            return std::nullopt;
        if (segment->kind == StartOfScan) {
            facts.scanAt = segment->at;
            return facts.stored.isEmpty() ? std::nullopt : std::optional(facts);
        }
        if (!segment->whole)
            return std::nullopt;
        readSegment(head, *segment, facts);
        at = segment->at + segment->size;
    }
}

bool fits(const JpegFacts &facts, CopyFit fit)
{
    const QSize shown = facts.orientation >= 5 ? facts.stored.transposed() : facts.stored;
    return sizeFor(shown, fit) == shown;
}

// Whether browsers show the picture data as a decode does. A JFIF segment, which the copy
// has, makes decoders read three components as YCbCr: they must read so without it too.
bool readAlike(const JpegFacts &facts)
{
    const bool everyBrowserReads =
        (facts.frame == 0xc0 || facts.frame == 0xc1 || facts.frame == 0xc2) && facts.precision == 8;
    if (!everyBrowserReads || facts.unknownSegment)
        return false;
    if (facts.componentIds.size() == 1)
        return true;
    if (facts.componentIds.size() != 3) // CMYK: for the decode to convert
        return false;
    if (facts.jfif)
        return true;
    return facts.adobeTransform >= 0 ? facts.adobeTransform != 0 : facts.componentIds != "RGB";
}

// Pages show untagged images as sRGB. A profile that cannot be read is ignored by the decode
// as well.
bool showsAsSrgb(const JpegFacts &facts)
{
    if (facts.iccChunks.isEmpty())
        return true;
    QByteArray profile;
    for (const QByteArray &chunk : facts.iccChunks)
        profile += chunk;
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    return !space.isValid() || space == QColorSpace::SRgb;
}

// Where the entropy-coded data from `from` ends: at the next marker other than a restart (FF 00
// stands for the byte FF); the end of the bytes when there is none.
qsizetype dataEnd(const QByteArray &jpeg, qsizetype from)
{
    const char *const bytes = jpeg.constData();
    for (qsizetype at = from; at + 1 < jpeg.size();) {
        const void *found = std::memchr(bytes + at, 0xff, size_t(jpeg.size() - at));
        if (!found)
            break;
        at = static_cast<const char *>(found) - bytes;
        if (at + 1 >= jpeg.size())
            break;
        const uchar next = uchar(bytes[at + 1]);
        if (next == 0 || (next >= 0xd0 && next <= 0xd7))
            at += 2;
        else if (next == 0xff) // a fill byte ahead of a marker
            at += 1;
        else
            return at;
    }
    return jpeg.size();
}

// Appends the scans from the first to the end of image, with the tables between them and nothing
// after (a phone's video, a camera's preview and its EXIF); false when the data is not laid out so.
bool appendScans(const QByteArray &jpeg, qsizetype at, QByteArray &copy)
{
    for (;;) {
        const std::optional<Segment> segment = segmentAt(jpeg, at);
        if (!segment || !segment->whole)
            return false;
        const uchar kind = segment->kind;
        const qsizetype end = segment->at + segment->size;
        at = kind == StartOfScan ? dataEnd(jpeg, end) : end;
        if (isApplication(kind) || kind == Comment)
            continue;
        const bool decoderNeeds = kind == StartOfScan || kind == EndOfImage || kind == HuffmanTables
            || kind == QuantisationTables || kind == RestartInterval;
        if (!decoderNeeds)
            return false;
        copy.append(jpeg.constData() + segment->at, at - segment->at);
        if (kind == EndOfImage)
            return true;
    }
}

// JFIF 1.01, square pixels, no thumbnail.
QByteArray plainJfif()
{
    return QByteArray("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
}

// The lossless turn that shows the photo as its EXIF orientation says.
TJXOP turnFor(int orientation)
{
    switch (orientation) {
    case 2:
        return TJXOP_HFLIP;
    case 3:
        return TJXOP_ROT180;
    case 4:
        return TJXOP_VFLIP;
    case 5:
        return TJXOP_TRANSPOSE;
    case 6:
        return TJXOP_ROT90;
    case 7:
        return TJXOP_TRANSVERSE;
    case 8:
        return TJXOP_ROT270;
    default:
        return TJXOP_NONE;
    }
}

// The JPEG turned without loss, progressive as web copies are; empty where a partial block on
// an edge that the turn moves forbids it: trimmed, the copy would lose the photo's edge.
QByteArray turned(const QByteArray &jpeg, TJXOP turn)
{
    const std::unique_ptr<void, int (*)(tjhandle)> transformer(tjInitTransform(), tjDestroy);
    if (!transformer)
        return {};
    tjtransform how{};
    how.op = turn;
    how.options = TJXOPT_PERFECT | TJXOPT_COPYNONE | TJXOPT_PROGRESSIVE;
    unsigned char *made = nullptr;
    unsigned long madeSize = 0;
    const int failed = tjTransform(transformer.get(), reinterpret_cast<const unsigned char *>(jpeg.constData()),
                                   static_cast<unsigned long>(jpeg.size()), 1, &made, &madeSize, &how, 0);
    const QByteArray copy =
        failed ? QByteArray() : QByteArray(reinterpret_cast<const char *>(made), qsizetype(madeSize));
    tjFree(made);
    return copy;
}

bool isDamaged(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    return !buffer.open(QIODevice::ReadOnly) || jpegDataIsDamaged(buffer);
}

// The photo as a copy: its tables and scans after a plain JFIF segment, upright, with room for
// the record the copy is to carry. Appended piece by piece: the scans are most of the photo.
QByteArray copyOf(const QByteArray &photo, const JpegFacts &facts)
{
    if (isDamaged(photo))
        return {};
    QByteArray copy;
    copy.reserve(photo.size() + CommentHeadBytes);
    copy.append("\xff\xd8", 2).append(plainJfif()).append(facts.tables);
    if (!appendScans(photo, facts.scanAt, copy))
        return {};
    const TJXOP turn = turnFor(facts.orientation);
    return turn == TJXOP_NONE ? copy : turned(copy, turn);
}

} // namespace

LosslessCopy losslessCopyOf(const QString &photoPath, CopyFit fit)
{
    QFile photo(photoPath);
    if (!photo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {}; // the decode tells why
    const std::optional<JpegFacts> facts = factsOf(jpegHead(photo.handle()));
    if (!facts || !fits(*facts, fit))
        return {};
    if (!readAlike(*facts) || !showsAsSrgb(*facts))
        return {LosslessCopy::Decoded, {}};
    // Its facts again from what was read: the photo may have changed since its head was.
    const QByteArray bytes = photo.readAll();
    const std::optional<JpegFacts> read = factsOf(bytes);
    const QByteArray copy = read && read->tables == facts->tables ? copyOf(bytes, *read) : QByteArray();
    return {copy.isEmpty() ? LosslessCopy::Decoded : LosslessCopy::Copied, copy};
}

bool fitsAsItIs(const QString &photoPath, CopyFit fit)
{
    QFile photo(photoPath);
    if (!photo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const std::optional<JpegFacts> facts = factsOf(jpegHead(photo.handle()));
    return facts && fits(*facts, fit);
}

} // namespace lumifolio
