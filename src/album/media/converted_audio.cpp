/*
 * Turns one sound stream into AAC as its packets arrive. The constructor builds the chain of
 * decoder, resampler, queue of waiting samples and encoder, and stops at the first failure; add
 * may be called only when failure() is empty. Each packet then goes through take, which resamples,
 * and encodeWhole, which cuts the queue into frames of the encoder's size. A null packet ends the
 * stream and empties the stages in that same order.
 */
#include "album/media/converted_audio.h"

#include "album/media/frame_decoding.h"
#include "album/media/muxer_setup.h"
#include "album/media/video_input.h"

#include <algorithm>
#include <array>

namespace lumifolio {

namespace {

constexpr int64_t AacBitRate = 128000;

// Keeps a rate that is on the list, so 44100 stays and needs no change of rate; any other, such as
// 192000, becomes 48000.
int aacSampleRate(int sourceRate)
{
    static constexpr std::array<int, 12> rates{96000, 88200, 64000, 48000, 44100, 32000,
                                               24000, 22050, 16000, 12000, 11025, 8000};
    return std::find(rates.begin(), rates.end(), sourceRate) != rates.end() ? sourceRate : 48000;
}

} // namespace

ConvertedAudio::ConvertedAudio(const AVStream *source, AVFormatContext *muxer) : muxer_(muxer), source_(source)
{
    decoder_ = openDecoder(source, 1, &failure_);
    if (!decoder_)
        return;
    // A stream that gives only its number of channels (WAV in an AVI) takes their usual order.
    if (decoder_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoder_->ch_layout, decoder_->ch_layout.nb_channels);
    // Only now, as the encoder takes its channels and rate from the decoder, whose layout had to
    // be settled first.
    failure_ = openEncoder();
    if (!failure_.isEmpty())
        return;
    SwrContext *resampler = nullptr;
    int error = swr_alloc_set_opts2(&resampler, &encoder_->ch_layout, encoder_->sample_fmt, encoder_->sample_rate,
                                    &decoder_->ch_layout, decoder_->sample_fmt, decoder_->sample_rate, 0, nullptr);
    resampler_.reset(resampler);
    if (error >= 0)
        error = swr_init(resampler);
    // The encoder's frame_size is known only once it has been opened. The size given is just a
    // start: the queue grows when more is written.
    waiting_.reset(av_audio_fifo_alloc(encoder_->sample_fmt, encoder_->ch_layout.nb_channels, encoder_->frame_size));
    if (error >= 0 && !waiting_)
        error = AVERROR(ENOMEM);
    // The new stream last: a sound that cannot be converted leaves no empty track behind.
    if (error >= 0) {
        stream_ = avformat_new_stream(muxer_, nullptr);
        error = stream_ ? avcodec_parameters_from_context(stream_->codecpar, encoder_.get()) : AVERROR(ENOMEM);
    }
    if (error < 0)
        failure_ = ffmpegReason(error);
    else
        stream_->time_base = encoder_->time_base;
}

QString ConvertedAudio::openEncoder()
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return QStringLiteral("no AAC encoder");
    encoder_.reset(avcodec_alloc_context3(codec));
    av_channel_layout_default(&encoder_->ch_layout, std::min(2, decoder_->ch_layout.nb_channels));
    encoder_->sample_rate = aacSampleRate(decoder_->sample_rate);
    encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder_->bit_rate = AacBitRate;
    // One tick is one sample, which lets nextTime_ be moved on by plain sample counts.
    encoder_->time_base = {1, encoder_->sample_rate};
    // Containers such as MP4 keep the codec's setup in their header, not in the stream. The flag
    // has to be set before the encoder is opened.
    if (muxer_->oformat->flags & AVFMT_GLOBALHEADER)
        encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int error = avcodec_open2(encoder_.get(), codec, nullptr);
    return error < 0 ? ffmpegReason(error) : QString();
}

int ConvertedAudio::add(const AVPacket *packet)
{
    int error = decodePacket(decoder_.get(), packet, decoded_.get(), [this](AVFrame *frame) { return take(frame); });
    // Only the null packet goes on to the draining below.
    if (error < 0 || packet)
        return error;
    error = take(nullptr); // what the resampler still holds
    if (error >= 0)
        error = encodeWhole(true);
    return error < 0 ? error : encodeInto(muxer_, encoder_.get(), nullptr, stream_);
}

// Resamples the frame (null: what the resampler holds back) into the waiting samples, and
// encodes every whole frame of them.
int ConvertedAudio::take(const AVFrame *decoded)
{
    // Set once, by the first call, so that sound starting late stays late: a start of 500 in
    // milliseconds becomes 24000 at 48 kHz. A negative or unknown start counts as 0. From there
    // on, times come from counting samples.
    if (nextTime_ == AV_NOPTS_VALUE) {
        const int64_t start = decoded ? decoded->best_effort_timestamp : AV_NOPTS_VALUE;
        nextTime_ = start == AV_NOPTS_VALUE
            ? 0
            : std::max<int64_t>(0, av_rescale_q(start, source_->time_base, encoder_->time_base));
    }
    // Rate, format and layout must be set beforehand; swr_convert_frame then allocates the buffers
    // itself. It may give no samples at all while it fills its own delay.
    const FrameHandle resampled = newFrame();
    resampled->sample_rate = encoder_->sample_rate;
    resampled->format = encoder_->sample_fmt;
    av_channel_layout_copy(&resampled->ch_layout, &encoder_->ch_layout);
    int error = swr_convert_frame(resampler_.get(), resampled.get(), decoded);
    if (error >= 0 && resampled->nb_samples > 0
        && av_audio_fifo_write(waiting_.get(), reinterpret_cast<void **>(resampled->extended_data),
                               resampled->nb_samples)
            < 0)
        error = AVERROR(ENOMEM);
    return error < 0 ? error : encodeWhole(false);
}

// Encodes the waiting samples a frame at a time; the last, shorter one too when ending.
int ConvertedAudio::encodeWhole(bool ending)
{
    const int frameSize = encoder_->frame_size;
    // With frames of 1024, 2500 waiting samples give two frames and leave 452 for the next call,
    // or for a last short frame when ending.
    while (av_audio_fifo_size(waiting_.get()) >= frameSize || (ending && av_audio_fifo_size(waiting_.get()) > 0)) {
        const FrameHandle frame = newFrame();
        frame->nb_samples = std::min(frameSize, av_audio_fifo_size(waiting_.get()));
        frame->format = encoder_->sample_fmt;
        frame->sample_rate = encoder_->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &encoder_->ch_layout);
        int error = av_frame_get_buffer(frame.get(), 0);
        // Planar sound has one plane a channel, and there are at most two, so data reaches them
        // all.
        if (error >= 0
            && av_audio_fifo_read(waiting_.get(), reinterpret_cast<void **>(frame->data), frame->nb_samples) < 0)
            error = AVERROR(EIO);
        frame->pts = nextTime_;
        nextTime_ += frame->nb_samples;
        if (error >= 0)
            error = encodeInto(muxer_, encoder_.get(), frame.get(), stream_);
        if (error < 0)
            return error;
    }
    return 0;
}

} // namespace lumifolio
