#include "album/media/jpeg_head.h"

#include "album/files/write_target.h"

namespace lumifolio {

namespace {

constexpr qsizetype HeadRead = 16 * 1024;       // EXIF and XMP of most cameras, at one read
constexpr qsizetype MostHead = 4 * 1024 * 1024; // more is no photo's metadata

// The file's first bytes, read on demand.
class Head {
public:
    explicit Head(int fd) : fd_(fd) {}
    // Whether the first size bytes are there, read now if need be.
    bool has(qsizetype size)
    {
        while (bytes_.size() < size && !atEnd_) {
            const qsizetype before = bytes_.size(), want = size - before + HeadRead;
            bytes_.resize(before + want);
            const qsizetype n = readAt(fd_, bytes_.data() + before, want, before);
            bytes_.truncate(before + qMax<qsizetype>(n, 0));
            atEnd_ = n < want;
        }
        return bytes_.size() >= size;
    }
    uchar at(qsizetype i) const { return uchar(bytes_.at(i)); }
    QByteArray &bytes() { return bytes_; }

private:
    int fd_;
    QByteArray bytes_;
    bool atEnd_ = false;
};

// Calls stop(kind, at, head) at each segment from the start (at: its FF), reading as far as
// that, until stop says so or the image data begins; where it stopped, or -1 when the file
// is not laid out so. Each segment: FF, its kind, its length (two bytes, big-endian, counting
// itself).
template <typename Stop> qsizetype walkSegments(Head &head, Stop stop)
{
    if (!head.has(2) || head.at(0) != 0xff || head.at(1) != 0xd8)
        return -1;
    qsizetype at = 2;
    while (at < MostHead) {
        if (!head.has(at + 4) || head.at(at) != 0xff)
            return -1;
        const uchar kind = head.at(at + 1);
        if (kind == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (kind == 0xda || stop(kind, at))
            return at;
        at += 2 + (head.at(at + 2) << 8 | head.at(at + 3));
    }
    return -1;
}

} // namespace

QByteArray jpegHead(int fd)
{
    Head head(fd);
    const qsizetype at = walkSegments(head, [](uchar, qsizetype) { return false; });
    if (at < 0)
        return QByteArray();
    head.bytes().truncate(at + 2);
    return head.bytes();
}

QByteArray jpegExif(int fd)
{
    Head head(fd);
    const QByteArray mark("Exif\0\0", 6);
    qsizetype length = 0;
    const auto isExif = [&](uchar kind, qsizetype at) {
        length = head.at(at + 2) << 8 | head.at(at + 3);
        return kind == 0xe1 && length > 2 + mark.size() && head.has(at + 4 + mark.size())
            && head.bytes().mid(at + 4, mark.size()) == mark && head.has(at + 2 + length);
    };
    const qsizetype at = walkSegments(head, isExif);
    if (at < 0 || head.at(at + 1) != 0xe1)
        return QByteArray();
    return head.bytes().mid(at + 4 + mark.size(), length - 2 - mark.size());
}

QVector<QByteArray> jpegApp1Contents(int fd)
{
    Head head(fd);
    QVector<QByteArray> contents;
    const auto collect = [&](uchar kind, qsizetype at) {
        const qsizetype length = head.at(at + 2) << 8 | head.at(at + 3);
        if (kind == 0xe1 && length > 2 && head.has(at + 2 + length))
            contents.append(head.bytes().mid(at + 4, length - 2));
        return false;
    };
    if (walkSegments(head, collect) < 0)
        return {};
    return contents;
}

} // namespace lumifolio
