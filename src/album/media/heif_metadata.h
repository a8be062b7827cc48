#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

// The metadata blocks of a HEIC, HEIF or AVIF picture's primary image, as libheif finds them.
struct HeifMetadata {
    QByteArray exif; // TIFF bytes, from their header on
    QByteArray xmp;  // the XMP packet
};

// Empty fields when it has none or cannot be read.
HeifMetadata heifMetadata(const QString &path);

} // namespace lumifolio
