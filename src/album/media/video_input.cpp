#include "album/media/video_input.h"

#include <QFile>
#include <QFileInfo>

namespace lumifolio {

namespace {

// The demuxers of the file kinds a folder of videos holds; by their own names.
constexpr char VideoDemuxers[] = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi";

bool isPicture(const AVStream *stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

// The main stream of the kind: FFmpeg's choice, or failing that (a cover picture chosen) the
// first moving one.
AVStream *mainStream(AVFormatContext *container, AVMediaType type)
{
    const int best = av_find_best_stream(container, type, -1, -1, nullptr, 0);
    if (best >= 0 && !isPicture(container->streams[best]))
        return container->streams[best];
    for (unsigned i = 0; i < container->nb_streams; ++i) {
        AVStream *stream = container->streams[i];
        if (stream->codecpar->codec_type == type && !isPicture(stream))
            return stream;
    }
    return nullptr;
}

// FFmpeg speaks of every file it reads on the standard error; the album names what fails in
// its own words, so only a library's fatal trouble is let through.
void quietFfmpeg()
{
    static const bool quietened = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    Q_UNUSED(quietened);
}

} // namespace

QString ffmpegReason(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

double secondsOf(const AVStream *stream, int64_t timestamp)
{
    if (timestamp == AV_NOPTS_VALUE)
        return 0;
    return double(timestamp) * av_q2d(stream->time_base);
}

std::optional<VideoInput> openVideo(const QString &path, bool streamInfo, QString *reason)
{
    quietFfmpeg();
    const QFileInfo file(path);
    // A pipe or a device under a video's name would hold the reading up for good.
    if (file.exists() && !file.isFile()) {
        *reason = QStringLiteral("not a plain file");
        return std::nullopt;
    }
    if (file.exists() && file.size() == 0) {
        *reason = QStringLiteral("empty file");
        return std::nullopt;
    }
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", VideoDemuxers, 0);
    // "file:" first: a name like "concat:a|b" or "http:x.mp4" is still a file of that name.
    const QByteArray url = "file:" + QFile::encodeName(path);
    AVFormatContext *opened = nullptr;
    const int error = avformat_open_input(&opened, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (error < 0) {
        *reason = ffmpegReason(error);
        return std::nullopt;
    }
    VideoInput input;
    input.container.reset(opened);
    if (streamInfo) {
        if (const int infoError = avformat_find_stream_info(opened, nullptr); infoError < 0) {
            *reason = ffmpegReason(infoError);
            return std::nullopt;
        }
    }
    input.video = mainStream(opened, AVMEDIA_TYPE_VIDEO);
    if (!input.video) {
        *reason = QStringLiteral("no video stream");
        return std::nullopt;
    }
    input.audio = mainStream(opened, AVMEDIA_TYPE_AUDIO);
    return input;
}

CodecHandle openDecoder(const AVStream *stream, int threads, QString *reason)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *reason =
            QStringLiteral("unknown codec %1").arg(QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id)));
        return nullptr;
    }
    CodecHandle decoder(avcodec_alloc_context3(codec));
    int error = avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    if (error >= 0) {
        decoder->thread_count = threads;
        decoder->pkt_timebase = stream->time_base;
        error = avcodec_open2(decoder.get(), codec, nullptr);
    }
    if (error < 0) {
        *reason = ffmpegReason(error);
        return nullptr;
    }
    return decoder;
}

} // namespace lumifolio
