#pragma once

#include <QImage>
#include <QString>

namespace lumifolio {

// The first frame of the video that can be decoded at or after the given fraction of its
// length (the last one decoded when none is), upright, in square pixels, as 8-bit sRGB;
// null when the video has none. Reentrant: each call decodes on its own one thread, so that
// the scaled copies can take frames of several videos at once on the build's pool.
QImage videoFrame(const QString &path, double at = 0.1);

} // namespace lumifolio
