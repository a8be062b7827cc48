/*
 * Wraps FFmpeg's muxing into a VideoOutput. A file goes through newMuxer, startFile once its
 * streams are added, encodeInto or writePacket for its packets, then endFile. Packet errors stay
 * FFmpeg codes; the other steps give text.
 */
#include "album/media/muxer_setup.h"

#include "album/media/video_input.h"
#include "album/media/video_output.h"
#include "model/system_reason.h"

#include <cstring>

namespace lumifolio {

OutputHandle newMuxer(const char *format, VideoOutput &output, QString *reason)
{
    AVFormatContext *made = nullptr;
    int error = avformat_alloc_output_context2(&made, nullptr, format, nullptr);
    OutputHandle muxer(made);
    if (error >= 0)
        error = output.attach(made);
    if (error < 0) {
        *reason = ffmpegReason(error);
        return nullptr;
    }
    muxer->flags |= AVFMT_FLAG_BITEXACT;
    return muxer;
}

QString startFile(AVFormatContext *muxer)
{
    AVDictionary *options = nullptr;
    if (std::strcmp(muxer->oformat->name, "mp4") == 0)
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int error = avformat_write_header(muxer, &options);
    // Writing the header leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    return error < 0 ? ffmpegReason(error) : QString();
}

QString endFile(AVFormatContext *muxer, const VideoOutput &output)
{
    const int error = av_write_trailer(muxer);
    // Checked first: the output's own error names the cause, where the trailer's result may not.
    if (output.writeError() != 0)
        return systemReason(output.writeError());
    return error < 0 ? ffmpegReason(error) : QString();
}

int writePacket(AVFormatContext *muxer, AVPacket *packet, AVRational from, const AVStream *to)
{
    // A timestamp of 3 in 1/25 becomes 1536 in 1/12800.
    av_packet_rescale_ts(packet, from, to->time_base);
    packet->stream_index = to->index;
    packet->pos = -1;
    return av_interleaved_write_frame(muxer, packet);
}

int encodeInto(AVFormatContext *muxer, AVCodecContext *encoder, const AVFrame *frame, const AVStream *to)
{
    int error = avcodec_send_frame(encoder, frame);
    const PacketHandle packet = newPacket();
    while (error >= 0) {
        error = avcodec_receive_packet(encoder, packet.get());
        // EAGAIN means the encoder wants another frame, EOF that it is drained after a null one;
        // neither is a failure.
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
            return 0;
        if (error >= 0)
            error = writePacket(muxer, packet.get(), encoder->time_base, to);
    }
    return error;
}

} // namespace lumifolio
