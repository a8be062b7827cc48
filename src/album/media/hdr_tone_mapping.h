#pragma once

#include "album/media/picture_colour.h"

#include <QImage>

namespace lumifolio {

// The HDR picture (PQ or HLG values, 16 bits a channel) as linear light relative to diffuse
// white, its highlights rolled off into the range an SDR screen shows: an RGBX64 image in the
// given linear space, ready to convert to sRGB.
QImage toneMappedToSdr(const QImage &hdr, PictureColour::Transfer transfer, const QColorSpace &linearSpace);

} // namespace lumifolio
