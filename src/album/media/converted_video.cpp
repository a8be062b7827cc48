/*
 * Turns one video stream into upright H.264 as its packets arrive. The constructor settles the
 * size, opens decoder and encoder and adds the stream to the muxer; add may be called only when
 * failure() is empty. Each decoded frame goes through encode, which drops those whose time does
 * not rise, has storedPicture bring it to the encoded size, turns it if needed and hands it to the
 * encoder. A null packet drains the decoder first and the encoder after it.
 */
#include "album/media/converted_video.h"

#include "album/media/frame_decoding.h"
#include "album/media/muxer_setup.h"
#include "album/media/plane_turn.h"
#include "album/media/video_input.h"
#include "album/media/video_turn.h"
#include "album/media/yuv_matrix.h"

#include <QThread>

#include <algorithm>
#include <cmath>

namespace lumifolio {

namespace {

constexpr int MostShortEdge = 1080;
constexpr char X264Preset[] = "veryfast";
constexpr char X264Crf[] = "23";

// Rounds to the nearest even number: 607.5 becomes 608, and anything under 1 still gives 2.
int evenAtLeastTwo(double side)
{
    return std::max(2, int(std::lround(side / 2)) * 2);
}

CodecHandle openEncoder(const AVStream *source, QSize size, bool globalHeader, QString *reason)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        *reason = QStringLiteral("no H.264 encoder");
        return nullptr;
    }
    CodecHandle encoder(avcodec_alloc_context3(codec));
    encoder->width = size.width();
    encoder->height = size.height();
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->sample_aspect_ratio = {1, 1};
    // The source's own ticks, so that decoded times can go to the encoder unchanged.
    encoder->time_base = source->time_base;
    // The average rate is 0 where FFmpeg could not tell it.
    encoder->framerate = source->avg_frame_rate.num > 0 ? source->avg_frame_rate : source->r_frame_rate;
    // These four only label the stream and convert no pixels, so the frames that arrive have to
    // match them; storedPicture passes a frame on unscaled only if isBt709Limited accepts it.
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->colorspace = AVCOL_SPC_BT709;
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
    // One thread per core: x264's own choice, half as many again, takes a frame in flight more
    // per thread (60 MB more at 1080p on two cores) for little speed.
    encoder->thread_count = QThread::idealThreadCount();
    if (globalHeader)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", X264Preset, 0);
    av_dict_set(&options, "crf", X264Crf, 0);
    // The lookahead in the encoding threads rather than ahead of them: 30 MB fewer at 1080p.
    av_dict_set(&options, "x264-params", "sync-lookahead=0", 0);
    // Opening takes out the options it used and leaves the others in the dictionary, so it is
    // freed on success and failure alike.
    const int error = avcodec_open2(encoder.get(), codec, &options);
    av_dict_free(&options);
    if (error < 0) {
        *reason = ffmpegReason(error);
        return nullptr;
    }
    return encoder;
}

} // namespace

QSize convertedSize(QSize shown, int maxLongEdge)
{
    if (shown.isEmpty())
        return {};
    const int shortEdge = std::min(shown.width(), shown.height());
    const int longEdge = std::max(shown.width(), shown.height());
    // The stricter limit wins: 3840x2160 is halved to 1920x1080 with no long-edge limit, but with
    // one of 1280 the scale is a third, giving 1280x720. Starting from 1.0 rules out enlarging.
    double scale = std::min(1.0, double(MostShortEdge) / shortEdge);
    if (maxLongEdge > 0)
        scale = std::min(scale, double(maxLongEdge) / longEdge);
    return {evenAtLeastTwo(shown.width() * scale), evenAtLeastTwo(shown.height() * scale)};
}

ConvertedVideo::ConvertedVideo(const AVStream *source, AVFormatContext *muxer, int maxLongEdge)
    : muxer_(muxer), turn_(uprightTurn(source))
{
    const QSize size = convertedSize(shownSizeOf(source), maxLongEdge);
    // The encoder gets the upright size, while frames are scaled before the turn. A phone video
    // stored as 1920x1080 and shown as 1080x1920 is encoded at 1080x1920, with stored_ at
    // 1920x1080.
    stored_ = swapsSides(turn_) ? size.transposed() : size;
    decoder_ = openDecoder(source, 0, &failure_);
    if (decoder_)
        encoder_ = openEncoder(source, size, (muxer->oformat->flags & AVFMT_GLOBALHEADER) != 0, &failure_);
    if (!encoder_)
        return;
    // Added only once both codecs are open, so a video that cannot be converted leaves no empty
    // track.
    stream_ = avformat_new_stream(muxer, nullptr);
    const int error = stream_ ? avcodec_parameters_from_context(stream_->codecpar, encoder_.get()) : AVERROR(ENOMEM);
    if (error < 0)
        failure_ = ffmpegReason(error);
    else
        stream_->time_base = encoder_->time_base;
}

int ConvertedVideo::add(const AVPacket *packet)
{
    const int error =
        decodePacket(decoder_.get(), packet, decoded_.get(), [this](AVFrame *frame) { return encode(frame); });
    if (error < 0 || packet)
        return error;
    return encodeInto(muxer_, encoder_.get(), nullptr, stream_);
}

FrameHandle ConvertedVideo::pictureOf(QSize size) const
{
    FrameHandle picture = newFrame();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = size.width();
    picture->height = size.height();
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return nullptr;
    return picture;
}

int ConvertedVideo::scale(const AVFrame *decoded, AVFrame *into)
{
    SwsContext *before = scaler_.get();
    // sws_getCachedContext gives back the same scaler while sizes and format stay the same;
    // otherwise it frees the old one and makes another. The handle has to let go first, or it
    // would free the old one a second time.
    scaler_.reset(sws_getCachedContext(scaler_.release(), decoded->width, decoded->height,
                                       AVPixelFormat(decoded->format), into->width, into->height, AV_PIX_FMT_YUV420P,
                                       SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler_)
        return AVERROR(EINVAL);
    if (scaler_.get() != before)
        useFrameMatrix(scaler_.get(), decoded, false);
    sws_scale(scaler_.get(), decoded->data, decoded->linesize, 0, decoded->height, into->data, into->linesize);
    return 0;
}

// A 1080p phone video that needs no turn goes to the encoder as it was decoded, uncopied.
int ConvertedVideo::storedPicture(const AVFrame *decoded, FrameHandle &picture)
{
    if (decoded->format == AV_PIX_FMT_YUV420P && QSize(decoded->width, decoded->height) == stored_
        && isBt709Limited(decoded)) {
        // The clone shares the pixels but has its own fields, so encode can set its time and type
        // without touching the decoder's frame.
        picture.reset(av_frame_clone(decoded));
        return picture ? 0 : AVERROR(ENOMEM);
    }
    picture = pictureOf(stored_);
    return picture ? scale(decoded, picture.get()) : AVERROR(ENOMEM);
}

int ConvertedVideo::encode(const AVFrame *decoded)
{
    int64_t time = decoded->best_effort_timestamp;
    // A frame without a time comes one tick after the last. Times of 0, 40, 40, 30 and 80 encode
    // the frames at 0, 40 and 80; the dropped ones are no error.
    if (time == AV_NOPTS_VALUE)
        time = lastTime_ == AV_NOPTS_VALUE ? 0 : lastTime_ + 1;
    if (lastTime_ != AV_NOPTS_VALUE && time <= lastTime_)
        return 0; // a frame out of order or repeated: the encoder takes rising times only
    lastTime_ = time;
    FrameHandle picture;
    if (const int error = storedPicture(decoded, picture); error < 0)
        return error;
    if (!turn_.isIdentity()) {
        FrameHandle turned = pictureOf(swapsSides(turn_) ? stored_.transposed() : stored_);
        if (!turned)
            return AVERROR(ENOMEM);
        // Plane 0 is brightness at full size; the two colour planes have half its width and
        // height. The halves are exact because stored_ has even sides: 1920x1080 gives 960x540.
        for (int plane = 0; plane < 3; ++plane) {
            const QSize planeSize = plane == 0 ? stored_ : stored_ / 2;
            turnPlane(picture->data[plane], picture->linesize[plane], planeSize, turned->data[plane],
                      turned->linesize[plane], turn_);
        }
        picture = std::move(turned);
    }
    picture->pts = time;
    picture->pict_type = AV_PICTURE_TYPE_NONE; // the encoder's own choice of frame types
    return encodeInto(muxer_, encoder_.get(), picture.get(), stream_);
}

} // namespace lumifolio
