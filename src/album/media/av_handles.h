/*
 * Ties each FFmpeg object to the function that frees it, through deleters for std::unique_ptr. The
 * deleters without state add nothing to a handle's size, and unique_ptr does not call them for
 * null, so an empty handle is fine to destroy. Where FFmpeg wants the address of the pointer in
 * order to null it, the deleter gives that of its own parameter.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace lumifolio {

// FFmpeg's objects owned the C++ way: freed by whatever leaves the scope, a stop or a failure
// half way through a conversion included.

struct InputCloser {
    void operator()(AVFormatContext *input) const { avformat_close_input(&input); }
};
// Frees the context only: it neither writes the trailer nor closes the file behind pb, which stay
// with whoever opened the output.
struct OutputFreer {
    void operator()(AVFormatContext *output) const { avformat_free_context(output); }
};
struct CodecFreer {
    void operator()(AVCodecContext *codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext *scaler) const { sws_freeContext(scaler); }
};
struct ResamplerFreer {
    void operator()(SwrContext *resampler) const { swr_free(&resampler); }
};
struct AudioFifoFreer {
    void operator()(AVAudioFifo *fifo) const { av_audio_fifo_free(fifo); }
};

using InputHandle = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputHandle = std::unique_ptr<AVFormatContext, OutputFreer>;
using CodecHandle = std::unique_ptr<AVCodecContext, CodecFreer>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFreer>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFreer>;
using ScalerHandle = std::unique_ptr<SwsContext, ScalerFreer>;
using ResamplerHandle = std::unique_ptr<SwrContext, ResamplerFreer>;
using AudioFifoHandle = std::unique_ptr<AVAudioFifo, AudioFifoFreer>;

// The frame has no sample or picture buffers yet. The handle is empty when memory runs out.
inline FrameHandle newFrame()
{
    return FrameHandle(av_frame_alloc());
}

inline PacketHandle newPacket()
{
    return PacketHandle(av_packet_alloc());
}

} // namespace lumifolio
