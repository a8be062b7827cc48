#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace lumifolio {

// A HEIC or AVIF picture for a test, encoded with libheif from a QImage.
struct HeifFixture {
    QImage image;
    bool avif = false;
    int orientation = 1; // as EXIF numbers it; written as the HEIF's own irot/imir
    // H.273 code points of its nclx colour description: sRGB unless told.
    int primaries = 1;
    int transfer = 13;
    QByteArray icc;        // an ICC profile instead, as phones describe Display P3
    bool colourBox = true; // false: the nclx in the coded data alone, as heif-enc writes it
    int bitDepth = 8;      // 10: the image's 16-bit values are stored in 10 bits
    QByteArray exif;       // TIFF bytes of an EXIF block, if any
    QByteArray xmp;        // an XMP packet, if any
};

// Writes the picture; an empty text, or why it could not (an encoder missing).
QString writeHeif(const HeifFixture &fixture, const QString &path);

} // namespace lumifolio
