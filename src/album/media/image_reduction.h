#pragma once

#include <QImage>
#include <QSize>

namespace lumifolio {

// The opaque picture resampled to the size with a Lanczos-3 filter, one axis after the other:
// sharper than Qt's smooth scaling, which averages, for the same bytes once encoded. Its
// ringing is clamped to the 8-bit range. Grey pictures stay grey (Grayscale8), 24-bit ones
// RGB888; others come out as RGB32. Meant for reductions; enlarging works too, softly.
QImage reducedTo(const QImage &image, QSize size);

} // namespace lumifolio
