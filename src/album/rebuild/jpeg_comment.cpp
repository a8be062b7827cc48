#include "album/rebuild/jpeg_comment.h"

namespace lumifolio {

namespace {

// Where the comment goes: after the start of image and its JFIF segment, which readers look for
// first. -1 when the bytes are no JPEG.
qsizetype commentOffset(const QByteArray &jpeg)
{
    if (!jpeg.startsWith("\xff\xd8"))
        return -1;
    if (jpeg.size() >= 6 && uchar(jpeg.at(2)) == 0xff && uchar(jpeg.at(3)) == 0xe0)
        return 4 + (uchar(jpeg.at(4)) << 8 | uchar(jpeg.at(5)));
    return 2;
}

// A JPEG comment segment: FF FE, then its length (two bytes, big-endian, counting itself).
QByteArray commentSegment(const QByteArray &text)
{
    const qsizetype length = text.size() + 2;
    QByteArray segment("\xff\xfe", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(text);
    return segment;
}

} // namespace

QByteArray withComment(QByteArray jpeg, const QByteArray &text)
{
    const qsizetype at = commentOffset(jpeg);
    return at < 0 ? jpeg : jpeg.insert(at, commentSegment(text));
}

QByteArray commentIn(const QByteArray &head)
{
    const qsizetype at = commentOffset(head);
    if (at < 0 || head.size() < at + 4 || uchar(head.at(at)) != 0xff || uchar(head.at(at + 1)) != 0xfe)
        return {};
    const qsizetype length = uchar(head.at(at + 2)) << 8 | uchar(head.at(at + 3));
    if (length < 2 || head.size() < at + 2 + length)
        return {};
    return head.mid(at + 4, length - 2);
}

} // namespace lumifolio
