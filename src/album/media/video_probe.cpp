/*
 * Opens a video, reads ahead if its header leaves too much open, and turns its streams into the
 * facts that decide whether it is copied, remuxed or converted. probeVideo gives up on a stream
 * without a decoder or a picture size before it fills in any facts. The container's demuxer name
 * and the codec tests are then combined, because the same codecs can be fine in one container and
 * need another. albumVideoExtension derives the file ending from two of those facts.
 */
#include "album/media/video_probe.h"

#include "album/media/video_input.h"
#include "album/media/video_turn.h"

#include <QStringList>

namespace lumifolio {

namespace {

// H.264 profiles that are 8-bit 4:2:0 by definition: baseline, main, extended, high.
bool isEightBit420Profile(int profile)
{
    return profile == 66 || profile == 77 || profile == 88 || profile == 100;
}

// The profile an MP4 or Matroska file's H.264 configuration record names; -1 when the record
// is not there (an AVI's stream carries its settings in the picture data).
int recordedH264Profile(const AVCodecParameters *codec)
{
    // The record starts with its version, 1, followed by the profile: bytes 1, 100 give 100. H.264
    // data with start codes begins with 0 instead and gives -1.
    if (codec->extradata_size < 2 || codec->extradata[0] != 1)
        return -1;
    return codec->extradata[1];
}

// A known pixel format decides alone; the profile stands in when the header names none. A missing
// record gives -1, which is no listed profile, so the answer is then no.
bool h264Plays(const AVCodecParameters *codec)
{
    if (codec->format != AV_PIX_FMT_NONE)
        return codec->format == AV_PIX_FMT_YUV420P || codec->format == AV_PIX_FMT_YUVJ420P;
    return isEightBit420Profile(recordedH264Profile(codec));
}

// Reading ahead costs time, so it is done for a missing size, for an H.264 with neither pixel
// format nor recorded profile, or when container and stream both lack a duration.
bool needsReadingAhead(const AVFormatContext *container, const AVStream *video)
{
    const AVCodecParameters *codec = video->codecpar;
    const bool formatOpen =
        codec->codec_id == AV_CODEC_ID_H264 && codec->format == AV_PIX_FMT_NONE && recordedH264Profile(codec) < 0;
    return codec->width <= 0 || codec->height <= 0 || formatOpen
        || (container->duration == AV_NOPTS_VALUE && video->duration == AV_NOPTS_VALUE);
}

// A silent video is judged by its picture alone; with sound, both codecs must fit.
bool playsInMp4(const AVCodecParameters *video, const AVCodecParameters *audio)
{
    const AVCodecID v = video->codec_id;
    const bool videoPlays = v == AV_CODEC_ID_AV1 || v == AV_CODEC_ID_VP9 || (v == AV_CODEC_ID_H264 && h264Plays(video));
    if (!videoPlays || !audio)
        return videoPlays;
    const AVCodecID a = audio->codec_id;
    return a == AV_CODEC_ID_AAC || a == AV_CODEC_ID_MP3 || a == AV_CODEC_ID_OPUS;
}

// Stricter on sound than the MP4 test: VP9 with Opus passes both, while VP9 with AAC fails here
// and so goes into an MP4.
bool hasWebmCodecs(const AVCodecParameters *video, const AVCodecParameters *audio)
{
    const AVCodecID v = video->codec_id;
    const bool videoFits = v == AV_CODEC_ID_VP8 || v == AV_CODEC_ID_VP9 || v == AV_CODEC_ID_AV1;
    if (!videoFits || !audio)
        return videoFits;
    return audio->codec_id == AV_CODEC_ID_OPUS || audio->codec_id == AV_CODEC_ID_VORBIS;
}

bool isLocationKey(const QString &key)
{
    // The prefix also catches keys with a language added, such as location-eng; the QuickTime key
    // starts differently and needs its own comparison.
    return key.startsWith(QLatin1String("location"), Qt::CaseInsensitive)
        || key == QLatin1String("com.apple.quicktime.location.ISO6709")
        || key.contains(QLatin1String("gps"), Qt::CaseInsensitive);
}

bool hasLocationKey(const AVDictionary *metadata)
{
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with this flag matches every entry, and passing the previous entry back moves
    // on to the next.
    while ((entry = av_dict_get(metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        if (isLocationKey(QString::fromUtf8(entry->key)))
            return true;
    return false;
}

bool carriesLocation(const AVFormatContext *container)
{
    if (hasLocationKey(container->metadata))
        return true;
    for (unsigned i = 0; i < container->nb_streams; ++i)
        if (hasLocationKey(container->streams[i]->metadata))
            return true;
    return false;
}

double lengthOf(const AVFormatContext *container, const AVStream *video)
{
    // The container counts in AV_TIME_BASE units, so 12500000 is 12.5 seconds; the stream counts
    // in its own time base. With neither known the length is 0.
    if (container->duration != AV_NOPTS_VALUE)
        return double(container->duration) / AV_TIME_BASE;
    return secondsOf(video, video->duration);
}

QString unknownCodecReason(const AVCodecParameters *codec)
{
    QString name = QString::fromUtf8(avcodec_get_name(codec->codec_id));
    // For a codec FFmpeg has no id for, the name would say nothing, so the container's
    // four-character tag is shown instead.
    if (codec->codec_id == AV_CODEC_ID_NONE) {
        char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
        name = QString::fromUtf8(av_fourcc_make_string(tag, codec->codec_tag));
    }
    return QStringLiteral("unknown codec %1").arg(name);
}

} // namespace

std::optional<VideoFacts> probeVideo(const QString &path, QString *reason)
{
    std::optional<VideoInput> input = openVideo(path, false, reason);
    if (!input)
        return std::nullopt;
    AVFormatContext *container = input->container.get();
    if (needsReadingAhead(container, input->video)) {
        if (const int error = avformat_find_stream_info(container, nullptr); error < 0) {
            *reason = ffmpegReason(error);
            return std::nullopt;
        }
    }
    const AVCodecParameters *video = input->video->codecpar;
    if (!avcodec_find_decoder(video->codec_id)) {
        *reason = unknownCodecReason(video);
        return std::nullopt;
    }
    // Still unset after reading ahead, so no later step could work out a size to show or scale to.
    if (video->width <= 0 || video->height <= 0) {
        *reason = QStringLiteral("no picture size");
        return std::nullopt;
    }
    const AVCodecParameters *audio = input->audio ? input->audio->codecpar : nullptr;
    const QString demuxer = QString::fromUtf8(container->iformat->name);
    VideoFacts facts;
    facts.shownSize = shownSizeOf(input->video);
    facts.seconds = lengthOf(container, input->video);
    // Demuxer names are comma-separated lists, hence the prefix tests. Matroska and WebM share one
    // demuxer, so the codecs decide whether a file may stay WebM.
    facts.inMp4Container = demuxer.startsWith(QLatin1String("mov,"));
    facts.staysWebm = demuxer.startsWith(QLatin1String("matroska")) && hasWebmCodecs(video, audio);
    // An AVI fails the container test even with H.264 and AAC, and is converted. H.264 and AAC in
    // Matroska pass through playsInMp4 without staysWebm, and so are remuxed into an MP4.
    facts.playsInBrowsers = (facts.inMp4Container || demuxer.startsWith(QLatin1String("matroska")))
        && (facts.staysWebm || playsInMp4(video, audio));
    facts.carriesLocation = carriesLocation(container);
    return facts;
}

QString albumVideoExtension(const VideoFacts &facts)
{
    return facts.playsInBrowsers && facts.staysWebm ? QStringLiteral(".webm") : QStringLiteral(".mp4");
}

} // namespace lumifolio
