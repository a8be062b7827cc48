#pragma once

#include "album/media/video_probe.h"
#include "album/media/video_publish.h"

#include <QImage>

#include <functional>
#include <optional>

namespace lumifolio {

// What the album does with videos through FFmpeg's libraries, which sit in a module of their
// own: they and the many libraries they bring are loaded the first time a build meets a video,
// so that a build of photos alone, and every start of the program, pays nothing for them.
// The functions are those of video_probe.h, video_frame.h, video_publish.h and video_record.h.
struct VideoRoom {
    std::optional<VideoFacts> (*probeVideo)(const QString &path, QString *reason);
    QString (*albumVideoExtension)(const VideoFacts &facts);
    QImage (*videoFrame)(const QString &path, double at);
    PublishedVideo (*publishVideo)(const QString &source, int targetFolder, const QByteArray &targetName,
                                   const VideoFacts &facts, const VideoPublishing &how,
                                   const std::function<bool(double fraction)> &goOn);
    VideoWay (*publishingWay)(const QString &source, const VideoFacts &facts, const VideoPublishing &how);
    qint64 (*estimatedPublishedBytes)(const VideoFacts &facts, const VideoPublishing &how, qint64 sourceBytes);
    QByteArray (*recordOfVideo)(const QString &path);
};

// The module's one entry, by its C name.
inline constexpr char VideoRoomEntry[] = "lumifolioVideoRoom";

// The loaded module's functions, loaded at the first call from any thread; null when the module
// cannot be loaded, and then why in reason.
const VideoRoom *videoRoom(QString *reason = nullptr);

} // namespace lumifolio
