#pragma once

#include <QString>
#include <QStringList>

namespace lumifolio {

// Files as phones store them, made for a test by Debian's own tools (heif-enc, the ffmpeg
// command line with lavfi sources). Each gives the path made, or an empty text with the
// tool's complaint in the test log when it could not.

// A HEIC photo of the given size, a colour gradient, at path.
QString makeHeic(const QString &path, int width, int height);

// A video of the given seconds and size from lavfi's test pattern and a tone, at path, in the
// container its name says; codecArgs choose the codecs ("-c:v", "libx264", ...), extraArgs
// anything more (metadata, a rotation) placed before the output.
QString makeVideo(const QString &path, double seconds, int width, int height, const QStringList &codecArgs,
                  const QStringList &extraArgs = {});

// Marks the video to be shown turned a quarter clockwise, as a phone held upright records it
// (its display matrix); false when it cannot.
bool turnVideoForShowing(const QString &path);

// The arguments for H.264 with AAC, as phones record, and for HEVC with AAC, as iPhones do.
QStringList h264Args();
QStringList hevcArgs();

// What exiftool finds of a place in the file ("GPS Latitude: ..."), empty when none.
QString locationTags(const QString &path);

} // namespace lumifolio
