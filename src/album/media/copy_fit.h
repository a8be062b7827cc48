#pragma once

#include <QSize>

namespace lumifolio {

// How big a scaled copy is, from the size its photo shows at: at most `pixels` high, or at most
// `pixels` on its longer edge. Never larger than the photo: full size is a long edge of
// std::numeric_limits<int>::max().
struct CopyFit {
    enum Kind { Height, LongEdge };
    Kind kind;
    int pixels;
};

QSize sizeFor(QSize shownPhoto, CopyFit fit);

// The size of a photo's JPEG in the album's Photos folder: web-sized to photoSize on its long
// edge, or as it shows (photoSize 0).
QSize publishedSizeFor(QSize shownPhoto, int photoSize);

} // namespace lumifolio
