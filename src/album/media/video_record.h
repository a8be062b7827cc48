#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

// A video the build made (remuxed or converted) carries the record of what it was made from in
// its container's comment, as a scaled copy does in its JPEG comment: the next build reads it
// from the header alone and leaves a current video as it is. Empty when the file is missing,
// none of ours, or no video.
QByteArray recordOfVideo(const QString &path);

} // namespace lumifolio
