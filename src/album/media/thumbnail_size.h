#pragma once

#include <QSize>

#include <algorithm>
#include <cmath>

namespace lumifolio {

// The thumbnails' heights: the pages show the 1x one; the 2x one, twice as high, is for dense
// screens.
constexpr int ThumbnailHeight1x = 70;
constexpr int ThumbnailHeight2x = 140;

// The size of a thumbnail `height` pixels high of a photo of the size it shows at (turned as
// its EXIF orientation says): its width follows the photo's shape, rounded; a photo lower than
// that keeps its own size, never blown up. Pages can give a cell's size from the photo's alone.
inline QSize thumbnailSizeFor(QSize orientedPhoto, int height)
{
    if (orientedPhoto.isEmpty())
        return {};
    const int shownHeight = std::min(height, orientedPhoto.height());
    const int width =
        std::max(1, int(std::lround(double(orientedPhoto.width()) * shownHeight / orientedPhoto.height())));
    return {width, shownHeight};
}

} // namespace lumifolio
