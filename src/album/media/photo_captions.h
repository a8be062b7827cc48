#pragma once

#include <QString>

namespace lumifolio {

// The description a photo carries of itself, as plain text for its caption: EXIF
// ImageDescription, else IPTC Caption-Abstract, else XMP dc:description (its x-default text).
// Blanks are trimmed and runs of them made one, and the placeholders cameras write stand for
// none. Empty when the photo has none or its metadata cannot be read.
QString captionOfPhoto(const QString &path);

} // namespace lumifolio
