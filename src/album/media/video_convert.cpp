/*
 * Converts a video to MP4 in one pass: packets are taken in the order the input gives them and
 * handed to the video or audio converter, which share one muxer. Both converters are set up before
 * the file is started and drained before it is ended. A failure or a stop comes back as its
 * reason.
 */
#include "album/media/video_convert.h"

#include "album/media/converted_audio.h"
#include "album/media/converted_video.h"
#include "album/media/muxer_setup.h"
#include "album/media/paced_progress.h"
#include "album/media/video_input.h"
#include "album/media/video_probe.h"

#include <memory>

namespace lumifolio {

QString convertVideo(const QString &source, const VideoFacts &facts, int maxLongEdge, VideoOutput &output,
                     PacedProgress &progress)
{
    QString reason;
    std::optional<VideoInput> input = openVideo(source, true, &reason);
    if (!input)
        return reason;
    const OutputHandle muxer = newMuxer("mp4", output, &reason);
    if (!muxer)
        return reason;
    ConvertedVideo video(input->video, muxer.get(), maxLongEdge);
    if (!video.failure().isEmpty())
        return video.failure();
    std::unique_ptr<ConvertedAudio> audio;
    if (input->audio) {
        audio = std::make_unique<ConvertedAudio>(input->audio, muxer.get());
        // Sound that cannot be set up does not fail the conversion: its packets are then skipped
        // below.
        if (!audio->failure().isEmpty())
            audio.reset();
    }
    if (reason = startFile(muxer.get()); !reason.isEmpty())
        return reason;
    AVFormatContext *container = input->container.get();
    const PacketHandle packet = newPacket();
    int error;
    while ((error = av_read_frame(container, packet.get())) >= 0) {
        const AVStream *from = container->streams[packet->stream_index];
        // A packet at 5 seconds of 20 gives 0.25; an unknown length keeps this at 0.
        const double done = facts.seconds > 0 ? secondsOf(from, packet->dts) / facts.seconds : 0;
        if (from == input->video)
            error = video.add(packet.get());
        else if (audio && from == input->audio)
            error = audio->add(packet.get());
        // Released before the error check, since the next read reuses the packet.
        av_packet_unref(packet.get());
        if (error < 0)
            return ffmpegReason(error);
        if (!progress.goOn(done))
            return QString::fromLatin1(StoppedReason);
    }
    // Any negative result ends the loop, but only the end of the file is a normal one.
    if (error != AVERROR_EOF)
        return ffmpegReason(error);
    // A null packet tells each converter that its stream has ended.
    if ((error = video.add(nullptr)) < 0 || (audio && (error = audio->add(nullptr)) < 0))
        return ffmpegReason(error);
    return endFile(muxer.get(), output);
}

} // namespace lumifolio
