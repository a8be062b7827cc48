#pragma once

#include <QByteArray>
#include <QVector>

namespace lumifolio {

// A JPEG's metadata lies in the segments ahead of its image data; these read only those.

// The start of the open JPEG up to its image data (the SOS marker), which holds all its
// metadata segments; empty when the file is not laid out so.
QByteArray jpegHead(int fd);

// The TIFF bytes of the open JPEG's EXIF segment (APP1, "Exif\0\0"), read no further than
// that segment's end; empty when it has none.
QByteArray jpegExif(int fd);

// The contents of the open JPEG's APP1 segments (EXIF, XMP), in file order, read no further
// than its image data; none when it is not laid out so.
QVector<QByteArray> jpegApp1Contents(int fd);

} // namespace lumifolio
