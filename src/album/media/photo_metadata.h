#pragma once

#include <QString>

#include <exiv2/exiv2.hpp>

namespace lumifolio {

// A photo's EXIF, IPTC and XMP as exiv2 reads them.
struct PhotoMetadata {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
};

// Whatever the photo's format: a JPEG's from its head alone (in memory, exiv2 reads a photo
// with little metadata five times faster than from its path, which it opens three times over),
// a HEIF's from libheif's blocks (exiv2 0.27 finds none in them), the rest (PNG, WebP) by exiv2
// from the file. Throws what exiv2 throws at what it cannot read.
PhotoMetadata readPhotoMetadata(const QString &path);

} // namespace lumifolio
