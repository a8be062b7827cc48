#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace lumifolio {

// What the album needs to know of a video, from its header.
struct VideoFacts {
    QSize shownSize; // upright, as its display matrix turns it, in square pixels
    double seconds = 0;
    // Its streams play in today's browsers as they are, in an MP4 or (staysWebm) a WebM file.
    bool playsInBrowsers = false;
    bool staysWebm = false;       // a WebM or Matroska file of WebM's own codecs
    bool inMp4Container = false;  // an MP4, MOV, M4V or 3GP file
    bool carriesLocation = false; // where it was filmed, in its metadata
};

// The facts of the video at the path; empty, with a short reason for the build's warning
// ("empty file", "no video stream", "unknown codec ..."), when it cannot be read or has no
// picture that could be decoded. Reads the header, and ahead only where the header leaves
// the picture's format open.
std::optional<VideoFacts> probeVideo(const QString &path, QString *reason);

// A name of one of the video files the album takes: .mp4 .m4v .mov .webm .3gp .mkv .avi, in
// any letter case.
bool isVideoFile(const QString &name);

// The extension of the video's file in the album, with its dot: ".webm" for a WebM that plays
// as it is, ".mp4" for everything else.
QString albumVideoExtension(const VideoFacts &facts);

} // namespace lumifolio
