#pragma once

#include "album/media/av_handles.h"

#include <QString>

namespace lumifolio {

// A sound stream decoded and encoded again into a new stream of the muxer: AAC by FFmpeg's
// own encoder at 128 kb/s, mono or stereo (more channels are mixed down to two), at the
// source's sample rate where AAC has it, else 48 kHz.
class ConvertedAudio {
public:
    ConvertedAudio(const AVStream *source, AVFormatContext *muxer);

    // Empty when ready; else why not.
    const QString &failure() const { return failure_; }

    // Decodes the source's packet (null: its end) and writes what it gives. 0, or FFmpeg's error.
    int add(const AVPacket *packet);

private:
    QString openEncoder();
    int take(const AVFrame *decoded);
    int encodeWhole(bool ending);

    AVFormatContext *muxer_;
    const AVStream *source_;
    CodecHandle decoder_;
    CodecHandle encoder_;
    AVStream *stream_ = nullptr;
    ResamplerHandle resampler_;
    AudioFifoHandle waiting_; // resampled, not yet a whole frame of the encoder's
    FrameHandle decoded_ = newFrame();
    int64_t nextTime_ = AV_NOPTS_VALUE; // of the first sample waiting, in samples
    QString failure_;
};

} // namespace lumifolio
