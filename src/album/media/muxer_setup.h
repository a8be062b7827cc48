#pragma once

#include "album/media/av_handles.h"

#include <QString>

namespace lumifolio {

class VideoOutput;

// A new MP4 ("mp4") or WebM ("webm") file written into the output; null, with the reason, when
// it cannot be made.
OutputHandle newMuxer(const char *format, VideoOutput &output, QString *reason);

// Writes the file's header: an MP4 is written with its index first (one more pass at the end),
// so that a browser can start playing before the whole file has come; neither carries the
// name and version of the library that wrote it. Empty, or the reason it could not.
QString startFile(AVFormatContext *muxer);

// Ends the file; empty, or the reason, a full disk's included.
QString endFile(AVFormatContext *muxer, const VideoOutput &output);

// The packet, in the time base it was made in, into the file's stream.
int writePacket(AVFormatContext *muxer, AVPacket *packet, AVRational from, const AVStream *to);

// Sends the frame to the encoder (null: the end) and writes every packet it has ready into the
// file's stream. 0, or FFmpeg's error.
int encodeInto(AVFormatContext *muxer, AVCodecContext *encoder, const AVFrame *frame, const AVStream *to);

} // namespace lumifolio
