#include "album/media/plane_turn.h"

#include <algorithm>

namespace lumifolio {

void turnPlane(const uint8_t *from, int fromStride, QSize fromSize, uint8_t *to, int toStride, const QTransform &turn)
{
    // x' = a x + c y + dx, y' = b x + d y + dy, moved so that the turned plane starts at 0;
    // the matrix is orthogonal, so the way back is its transpose.
    const int a = int(turn.m11()), b = int(turn.m12()), c = int(turn.m21()), d = int(turn.m22());
    const int lastX = fromSize.width() - 1, lastY = fromSize.height() - 1;
    const int dx = -(std::min(a * lastX, 0) + std::min(c * lastY, 0));
    const int dy = -(std::min(b * lastX, 0) + std::min(d * lastY, 0));
    const bool swaps = a == 0;
    const int toWidth = swaps ? fromSize.height() : fromSize.width();
    const int toHeight = swaps ? fromSize.width() : fromSize.height();
    for (int y = 0; y < toHeight; ++y) {
        uint8_t *row = to + y * toStride;
        // Source position of (0, y) and its step along the row.
        const int x0 = a * (0 - dx) + b * (y - dy), y0 = c * (0 - dx) + d * (y - dy);
        const int stepX = a, stepY = c;
        for (int x = 0; x < toWidth; ++x)
            row[x] = from[(y0 + stepY * x) * fromStride + x0 + stepX * x];
    }
}

} // namespace lumifolio
