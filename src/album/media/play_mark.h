#pragma once

#include <QImage>

namespace lumifolio {

// Draws the mark of a video on its thumbnail: a white triangle in a translucent dark circle,
// in the middle, sized to the picture, so that a video is told from a photo at a glance.
void drawPlayMark(QImage &image);

} // namespace lumifolio
