#pragma once

#include <QString>

namespace lumifolio {

// Whether the photo tells where it was taken: a GPS latitude and longitude in its EXIF or XMP.
// Asked of every photo published as it is, on every build: a JPEG's head alone is read, and its
// metadata is not parsed beyond the GPS directory. False when it cannot be read.
bool carriesLocation(const QString &photoPath);

} // namespace lumifolio
