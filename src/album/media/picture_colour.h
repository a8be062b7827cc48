#pragma once

#include <QColorSpace>
#include <QImage>

namespace lumifolio {

// How a decoded picture's values are to be read, where the picture itself does not say so in
// its QImage: the colour description a HEIF carries beside its pixels.
struct PictureColour {
    enum Transfer { Sdr, Pq, Hlg };
    Transfer transfer = Sdr;
    // For SDR the picture's space (invalid: sRGB); for PQ and HLG its primaries with a linear
    // transfer, the space its light is tone-mapped in.
    QColorSpace space;
};

// The picture in sRGB, 8 bits, opaque (what was transparent is on white): what a JPEG copy
// holds and pages show untagged images as. HDR light is tone-mapped so that highlights keep
// their detail and diffuse white stays near white.
QImage inSrgb(QImage image, const PictureColour &colour);

} // namespace lumifolio
