#pragma once

#include "album/media/picture_colour.h"

#include <QImage>
#include <QString>

namespace lumifolio {

// A HEIC, HEIF or AVIF picture as libheif decodes it: upright (its own rotation and mirror
// applied), at full size, 8 bits a channel or, deeper, RGBA64 spread over 16 bits.
struct HeifPicture {
    QImage image; // null when it cannot be decoded
    PictureColour colour;
    bool damaged = false; // decoded with warnings: part of it may be missing
};

HeifPicture decodeHeif(const QString &path);

// The size it shows at, its rotation applied, from its header alone; empty when it cannot be read.
QSize heifShownSize(const QString &path);

} // namespace lumifolio
