/*
 * Moves a video's compressed packets into a new container without decoding them. remuxVideo opens
 * the source, gives the muxer one new stream for each stream kept, starts the file, passes the
 * packets on one by one and ends the file. The first step to fail ends the run with its reason,
 * and an empty string means success.
 */
#include "album/media/video_remux.h"

#include "album/media/muxer_setup.h"
#include "album/media/paced_progress.h"
#include "album/media/video_input.h"
#include "album/media/video_probe.h"

#include <cstring>
#include <vector>

namespace lumifolio {

namespace {

// A stream of the new file, as its source's, with nothing of the source's metadata; only the
// display matrix goes along.
AVStream *copiedStream(AVFormatContext *muxer, const AVStream *source, QString *reason)
{
    AVStream *stream = avformat_new_stream(muxer, nullptr);
    int error = stream ? avcodec_parameters_copy(stream->codecpar, source->codecpar) : AVERROR(ENOMEM);
    if (error >= 0) {
        stream->codecpar->codec_tag = 0; // the new container's own tag for the codec
        // Only a hint: the muxer may settle on another time base when its header is written, so
        // the packet loop hands over the source's time base together with the new stream.
        stream->time_base = source->time_base;
        stream->sample_aspect_ratio = source->sample_aspect_ratio;
        size_t size = 0;
        if (const uint8_t *matrix = av_stream_get_side_data(source, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            uint8_t *copy = av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, size);
            if (copy)
                std::memcpy(copy, matrix, size);
            else
                error = AVERROR(ENOMEM);
        }
    }
    if (error < 0) {
        *reason = ffmpegReason(error);
        return nullptr;
    }
    return stream;
}

} // namespace

QString remuxVideo(const QString &source, const VideoFacts &facts, VideoOutput &output, PacedProgress &progress)
{
    QString reason;
    std::optional<VideoInput> input = openVideo(source, true, &reason);
    if (!input)
        return reason;
    const OutputHandle muxer = newMuxer(facts.staysWebm ? "webm" : "mp4", output, &reason);
    if (!muxer)
        return reason;
    AVFormatContext *container = input->container.get();
    // The new stream of each source stream kept, by the source's index; null for those dropped.
    std::vector<AVStream *> kept(container->nb_streams, nullptr);
    // Video goes first, so it comes before the sound in the new file whatever the order in the
    // source.
    for (const AVStream *stream : {input->video, input->audio}) {
        if (stream && !(kept[size_t(stream->index)] = copiedStream(muxer.get(), stream, &reason)))
            return reason;
    }
    if (reason = startFile(muxer.get()); !reason.isEmpty())
        return reason;
    const PacketHandle packet = newPacket();
    int error;
    while ((error = av_read_frame(container, packet.get())) >= 0) {
        const AVStream *from = container->streams[packet->stream_index];
        const AVStream *to = kept[size_t(packet->stream_index)];
        // Read before the packet is unreferenced, which resets its dts. At 30 seconds of a
        // 120-second video this gives 0.25; without a known length it stays 0.
        const double done = facts.seconds > 0 ? secondsOf(from, packet->dts) / facts.seconds : 0;
        if (to && (error = writePacket(muxer.get(), packet.get(), from->time_base, to)) < 0)
            return ffmpegReason(error);
        av_packet_unref(packet.get());
        if (!progress.goOn(done))
            return QString::fromLatin1(StoppedReason);
    }
    // Reading stops on any error, and only end of file means that all packets were seen.
    if (error != AVERROR_EOF)
        return ffmpegReason(error);
    return endFile(muxer.get(), output);
}

} // namespace lumifolio
