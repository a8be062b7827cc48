#pragma once

#include "album/media/av_handles.h"

#include <QString>

#include <optional>

namespace lumifolio {

// A video of the tree, opened for reading.
struct VideoInput {
    InputHandle container;
    AVStream *video = nullptr;
    AVStream *audio = nullptr; // none when the video is silent
};

// Opens the video at the path as one of the containers the album takes (MP4, MOV, 3GP, WebM,
// Matroska, AVI), whatever its name says, and finds its video and sound. The path is only ever
// a local file: a name that reads like a protocol, or a playlist or reference inside the file,
// leads nowhere else. streamInfo: reads ahead to learn what the header leaves out (pixel
// format, frame rate). Empty, with a short reason, when there is no such video there.
std::optional<VideoInput> openVideo(const QString &path, bool streamInfo, QString *reason);

// A decoder for the stream on the given number of threads (0: as many as there are cores);
// null, with the reason, when the codec has none.
CodecHandle openDecoder(const AVStream *stream, int threads, QString *reason);

// FFmpeg's text for one of its error codes.
QString ffmpegReason(int error);

// The stream's time in seconds; 0 when the stream does not say.
double secondsOf(const AVStream *stream, int64_t timestamp);

} // namespace lumifolio
