#include "album/media/jpeg_damage.h"

#include "album/media/jpeg_markers.h"

#include <QIODevice>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace lumifolio {

using JpegMarker::EndOfImage;
using JpegMarker::FirstRestart;
using JpegMarker::RestartInterval;
using JpegMarker::StartOfImage;
using JpegMarker::StartOfScan;

namespace {

constexpr int RestartCount = 8;
constexpr int Temporary = 0x01; // the one marker besides those above without a length
constexpr qint64 ChunkBytes = 64 * 1024;

bool isRestart(int marker)
{
    return marker >= FirstRestart && marker < FirstRestart + RestartCount;
}

// The bytes of a photo read a chunk at a time: it is read through once, and held in part.
class JpegBytes {
public:
    explicit JpegBytes(QIODevice &device) : device_(device) {}

    // The next byte, or -1 at the end.
    int next()
    {
        if (at_ == size_ && !fill())
            return -1;
        return uchar(buffer_.at(at_++));
    }

    bool skip(qint64 count)
    {
        while (count > size_ - at_) {
            count -= size_ - at_;
            if (!fill())
                return false;
        }
        at_ += qsizetype(count);
        return true;
    }

    // A two-byte big-endian number, or -1 at the end.
    int number()
    {
        const int high = next();
        const int low = next();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }

    // The marker that follows at once, after any fill bytes; -1 for any other byte, or the end.
    int marker()
    {
        if (next() != 0xff)
            return -1;
        int byte = next();
        while (byte == 0xff)
            byte = next();
        return byte == 0 ? -1 : byte;
    }

    // The next marker amid picture data, where FF 00 stands for the byte FF; -1 at the end.
    int markerAfterData()
    {
        for (;;) {
            if (at_ == size_ && !fill())
                return -1;
            const char *from = buffer_.constData() + at_;
            const void *found = std::memchr(from, 0xff, size_t(size_ - at_));
            if (!found) {
                at_ = size_;
                continue;
            }
            at_ += static_cast<const char *>(found) - from + 1;
            int byte = next();
            while (byte == 0xff)
                byte = next();
            if (byte != 0)
                return byte;
        }
    }

private:
    bool fill()
    {
        buffer_.resize(ChunkBytes);
        size_ = std::max<qint64>(device_.read(buffer_.data(), ChunkBytes), 0);
        at_ = 0;
        return size_ > 0;
    }

    QIODevice &device_;
    QByteArray buffer_;
    qsizetype size_ = 0;
    qsizetype at_ = 0;
};

// Reads a scan's picture data up to the marker after it: restart markers only where the image
// has restart intervals, and in their turn. -1 when the data is damaged.
int markerAfterScan(JpegBytes &bytes, bool restarts)
{
    for (int expected = FirstRestart;; expected = FirstRestart + (expected - FirstRestart + 1) % RestartCount) {
        const int marker = bytes.markerAfterData();
        if (!isRestart(marker))
            return marker;
        if (!restarts || marker != expected)
            return -1;
    }
}

std::atomic<QLoggingCategory::CategoryFilter> passedOn{nullptr};

void withoutJpegWarnings(QLoggingCategory *category)
{
    // Qt's own filter, which applies the logging rules; the categories met while this is being
    // installed keep what it gave them before.
    if (const QLoggingCategory::CategoryFilter next = passedOn.load())
        next(category);
    if (std::strcmp(category->categoryName(), "qt.gui.imageio.jpeg") == 0)
        category->setEnabled(QtWarningMsg, false);
}

} // namespace

bool jpegDataIsDamaged(QIODevice &jpeg)
{
    JpegBytes bytes(jpeg);
    if (bytes.next() != 0xff || bytes.next() != StartOfImage)
        return false;
    bool restarts = false;
    for (int marker = bytes.marker(); marker != EndOfImage;) {
        if (marker < 0 || isRestart(marker))
            return true;
        if (marker == Temporary) {
            marker = bytes.marker();
            continue;
        }
        const int length = bytes.number();
        if (length < 2)
            return true;
        if (marker == RestartInterval) {
            if (length != 4)
                return true;
            restarts = bytes.number() > 0;
        } else if (!bytes.skip(length - 2)) {
            return true;
        }
        marker = marker == StartOfScan ? markerAfterScan(bytes, restarts) : bytes.marker();
    }
    return false;
}

void quietJpegReader()
{
    static std::once_flag quietened;
    std::call_once(quietened, [] { passedOn = QLoggingCategory::installFilter(withoutJpegWarnings); });
}

} // namespace lumifolio
