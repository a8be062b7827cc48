#include "album/media/video_frame.h"

#include "album/media/frame_decoding.h"
#include "album/media/video_input.h"
#include "album/media/video_turn.h"
#include "album/media/yuv_matrix.h"

namespace lumifolio {

namespace {

// The frame as a picture of square pixels, before its turn.
QImage pictureOf(const AVFrame *frame, QSize square)
{
    ScalerHandle scaler(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), square.width(),
                                       square.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    useFrameMatrix(scaler.get(), frame, true);
    QImage picture(square, QImage::Format_RGB32);
    uint8_t *rows[4] = {picture.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, rows, strides);
    return picture;
}

// Moves the reading to the keyframe at or before the time; false when the container cannot.
bool seekBefore(AVFormatContext *container, AVStream *video, int64_t time)
{
    return av_seek_frame(container, video->index, time, AVSEEK_FLAG_BACKWARD) >= 0;
}

int64_t timeAt(const AVFormatContext *container, const AVStream *video, double fraction)
{
    const int64_t start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    int64_t length = video->duration;
    if (length == AV_NOPTS_VALUE || length <= 0)
        length = container->duration == AV_NOPTS_VALUE
            ? 0
            : av_rescale_q(container->duration, AVRational{1, AV_TIME_BASE}, video->time_base);
    return start + int64_t(double(length) * fraction);
}

// Decodes forward from where the reading is to the first frame at or after the time; into
// frame, which holds the last one decoded when none is that late. False when none decoded.
bool decodeUntil(AVFormatContext *container, AVStream *video, AVCodecContext *decoder, int64_t time, AVFrame *frame)
{
    const PacketHandle packet = newPacket();
    const FrameHandle decoded = newFrame();
    bool any = false;
    const auto keep = [&](AVFrame *made) {
        av_frame_unref(frame);
        av_frame_ref(frame, made);
        any = true;
        return made->best_effort_timestamp == AV_NOPTS_VALUE || made->best_effort_timestamp >= time ? 1 : 0;
    };
    int error;
    while ((error = av_read_frame(container, packet.get())) >= 0) {
        const int decodedTo =
            packet->stream_index == video->index ? decodePacket(decoder, packet.get(), decoded.get(), keep) : 0;
        av_packet_unref(packet.get());
        if (decodedTo != 0)
            return any; // the frame asked for, or a failure after some
    }
    decodePacket(decoder, nullptr, decoded.get(), keep);
    return any;
}

} // namespace

QImage videoFrame(const QString &path, double at)
{
    QString reason;
    std::optional<VideoInput> input = openVideo(path, false, &reason);
    if (!input)
        return {};
    const CodecHandle decoder = openDecoder(input->video, 1, &reason);
    if (!decoder)
        return {};
    AVFormatContext *container = input->container.get();
    const int64_t time = timeAt(container, input->video, at);
    if (!seekBefore(container, input->video, time))
        av_seek_frame(container, input->video->index, 0, AVSEEK_FLAG_BACKWARD);
    const FrameHandle frame = newFrame();
    if (!decodeUntil(container, input->video, decoder.get(), time, frame.get()))
        return {};
    const QImage picture = pictureOf(frame.get(), squarePixelSize(input->video));
    const QTransform turn = uprightTurn(input->video);
    return turn.isIdentity() || picture.isNull() ? picture : picture.transformed(turn);
}

} // namespace lumifolio
