#pragma once

#include "album/media/copy_fit.h"

#include <QByteArray>
#include <QString>

namespace lumifolio {

// A web copy of a JPEG photo that fits its size already, made without decoding the photo: its
// picture data as it is, turned without loss where its EXIF says so, with a plain JFIF segment
// in place of its metadata (no EXIF, XMP, IPTC, profile or comment). A decode and a new
// encoding would only cost time and detail.
struct LosslessCopy {
    enum Verdict {
        Copied,  // jpeg holds the copy
        Decoded, // the photo fits, but only a decode makes a right copy of it
        Scaled,  // no JPEG, or larger than the fit: its copy is a scaled decode
    };
    Verdict verdict = Scaled;
    QByteArray jpeg;
};

// The copy of the photo at the path for the fit. A JPEG fits when it shows no larger than the
// fit wants; it is copied when, besides, browsers show its picture data as a decode would: in
// sRGB or without a profile, coded as every browser reads (8-bit Huffman, grey or YCbCr), not
// damaged, and turned without loss (no partial block on an edge that the turn moves).
LosslessCopy losslessCopyOf(const QString &photoPath, CopyFit fit);

// Whether the photo is a JPEG that fits, from its head alone.
bool fitsAsItIs(const QString &photoPath, CopyFit fit);

} // namespace lumifolio
