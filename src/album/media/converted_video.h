#pragma once

#include "album/media/av_handles.h"

#include <QSize>
#include <QString>
#include <QTransform>

namespace lumifolio {

// The size of a converted video: its shown size, at most 1080 on its short edge (1080p,
// standing or lying) and at most maxLongEdge (0: no limit) on its long one, in even numbers as
// 4:2:0 pictures need; never larger.
QSize convertedSize(QSize shown, int maxLongEdge);

// A video stream decoded and encoded again into a new stream of the muxer: H.264 by x264
// (preset veryfast, CRF 23, a thread per core), 8-bit 4:2:0, BT.709, of its convertedSize, turned
// upright in its pixels (the new stream has no display matrix), square pixels. Deeper
// colours (10-bit HDR from phones) are brought to 8 bits as they are, with no tone mapping:
// HLG is made to look right on such screens.
class ConvertedVideo {
public:
    ConvertedVideo(const AVStream *source, AVFormatContext *muxer, int maxLongEdge);

    // Empty when ready; else why not.
    const QString &failure() const { return failure_; }

    // Decodes the source's packet (null: its end) and writes what it gives. 0, or FFmpeg's error.
    int add(const AVPacket *packet);

private:
    int encode(const AVFrame *decoded);
    int storedPicture(const AVFrame *decoded, FrameHandle &picture);
    int scale(const AVFrame *decoded, AVFrame *into);
    FrameHandle pictureOf(QSize size) const;

    AVFormatContext *muxer_;
    CodecHandle decoder_;
    CodecHandle encoder_;
    AVStream *stream_ = nullptr;
    FrameHandle decoded_ = newFrame();
    ScalerHandle scaler_;
    QTransform turn_;
    QSize stored_; // the encoded size before the turn
    int64_t lastTime_ = AV_NOPTS_VALUE;
    QString failure_;
};

} // namespace lumifolio
