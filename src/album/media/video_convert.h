#pragma once

#include <QString>

namespace lumifolio {

class PacedProgress;
class VideoOutput;
struct VideoFacts;

// Converts the video into an MP4 that every browser plays, its index first: the picture as
// ConvertedVideo makes it (H.264, upright, at most 1080p and maxLongEdge), the sound as
// ConvertedAudio does (AAC); no metadata and no other tracks. A sound that cannot be decoded
// is left out rather than the video. Empty, or the reason it could not.
QString convertVideo(const QString &source, const VideoFacts &facts, int maxLongEdge, VideoOutput &output,
                     PacedProgress &progress);

} // namespace lumifolio
