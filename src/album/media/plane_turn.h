#pragma once

#include <QSize>
#include <QTransform>

#include <cstdint>

namespace lumifolio {

// One plane of 8-bit samples (a picture's luma, or one of its chroma planes) turned by quarter
// turns and mirrors (video_turn.h) into a plane of the turned size.
void turnPlane(const uint8_t *from, int fromStride, QSize fromSize, uint8_t *to, int toStride, const QTransform &turn);

} // namespace lumifolio
