/*
 * Works out the size of a scaled copy from the size its photo shows at, keeping the proportions.
 */
#include "album/media/copy_fit.h"

#include <algorithm>
#include <cmath>

namespace lumifolio {

QSize sizeFor(QSize shownPhoto, CopyFit fit)
{
    if (shownPhoto.isEmpty())
        return {};
    const int along =
        fit.kind == CopyFit::Height ? shownPhoto.height() : std::max(shownPhoto.width(), shownPhoto.height());
    if (along <= fit.pixels)
        return shownPhoto; // never blown up
    // For 4000x3000, a long edge of 1600 gives 1600x1200 and a height of 300 gives 400x300. A very
    // narrow side stays at least 1.
    const double scale = double(fit.pixels) / along;
    const auto scaled = [scale](int side) { return std::max(1, int(std::lround(side * scale))); };
    return fit.kind == CopyFit::Height ? QSize(scaled(shownPhoto.width()), fit.pixels)
                                       : QSize(scaled(shownPhoto.width()), scaled(shownPhoto.height()));
}

QSize publishedSizeFor(QSize shownPhoto, int photoSize)
{
    return photoSize > 0 ? sizeFor(shownPhoto, {CopyFit::LongEdge, photoSize}) : shownPhoto;
}

} // namespace lumifolio
