#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace lumifolio {

struct VideoFacts;

// How the album's videos are made of the tree's.
struct VideoPublishing {
    int maxLongEdge = 0;       // 0: no limit of its own (converted videos are still at most 1080p)
    bool dropMetadata = false; // no location, dates or camera in the album's file
    // What a remuxed or converted file records of what it was made from (video_record.h).
    QByteArray record;
};

enum class VideoWay { Copied, Remuxed, Converted };

struct PublishedVideo {
    bool ok = false;
    VideoWay way = VideoWay::Copied;
    QString reason; // why it could not be made; "stopped" when goOn said to stop
};

// Writes the video of the album made of the source, as targetName in the open folder: the
// source's bytes when it plays in browsers as it is and nothing is to be dropped; its streams
// as they are in a new MP4 (a WebM stays WebM) without metadata or other tracks when it plays
// but is in another container or its metadata is to go; else converted to H.264 and AAC in an
// MP4 of at most 1080p (and maxLongEdge), turned upright. goOn is asked at the start and then
// at least every 0.2 s with the fraction done; when it says no the work stops within a second.
// A failed or stopped video leaves whatever was under targetName as it was; a source that is
// itself the file of that name is never replaced.
PublishedVideo publishVideo(const QString &source, int targetFolder, const QByteArray &targetName,
                            const VideoFacts &facts, const VideoPublishing &how,
                            const std::function<bool(double fraction)> &goOn);

// The way publishVideo takes for the source.
VideoWay publishingWay(const QString &source, const VideoFacts &facts, const VideoPublishing &how);

// About as many bytes as the published video will take, rather more than fewer: for checking
// the album's disk has room before the build.
qint64 estimatedPublishedBytes(const VideoFacts &facts, const VideoPublishing &how, qint64 sourceBytes);

} // namespace lumifolio
