#include "album/media/picture_colour.h"

#include "album/media/hdr_tone_mapping.h"

#include <QPainter>

namespace lumifolio {

namespace {

// Qt converts colours and paints in these formats alone: PNG's palettes, grey and 16-bit
// shades come in as they are stored.
QImage inWorkingFormat(const QImage &image)
{
    if (image.depth() > 32)
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// A transparent picture shows on the page's background; white is what viewers expect of a
// photo's empty parts (a screenshot, a logo) and what the picture's own viewer shows them on.
QImage onWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), image.depth() > 32 ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    flat.setColorSpace(image.colorSpace());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace

QImage inSrgb(QImage image, const PictureColour &colour)
{
    image = onWhite(inWorkingFormat(image));
    if (colour.transfer != PictureColour::Sdr)
        image = toneMappedToSdr(image, colour.transfer, colour.space);
    else if (colour.space.isValid())
        image.setColorSpace(colour.space);
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    if (image.depth() > 32)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

} // namespace lumifolio
