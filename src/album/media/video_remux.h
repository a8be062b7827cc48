#pragma once

#include <QString>

namespace lumifolio {

class PacedProgress;
class VideoOutput;
struct VideoFacts;

// Copies the video's picture and sound streams as they are into the output, a new MP4 whose
// index comes first (a WebM stays WebM), and nothing else: no metadata of the file or its
// streams (where it was filmed, dates, camera), no data, timecode or subtitle tracks. The
// display matrix stays, so the video still shows upright. Empty, or the reason it could not.
QString remuxVideo(const QString &source, const VideoFacts &facts, VideoOutput &output, PacedProgress &progress);

} // namespace lumifolio
