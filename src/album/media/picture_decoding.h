#pragma once

#include "album/media/copy_fit.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

namespace lumifolio {

// A photo decoded once for all its scaled copies.
struct DecodedPicture {
    // Upright, in sRGB, opaque, at least the largest size asked (a JPEG as its DCT scaling gives
    // it, for the resampling after to work from, see reduction_chain.h); null when undecodable.
    QImage image;
    QVector<QSize> sizes; // of the fits asked for, in their order
    bool damaged = false; // picture data readable only in part: the image shows that part
};

// The photo at the path, of whichever format its content says (JPEG, HEIC/HEIF/AVIF, PNG,
// WebP...), decoded for the largest size the fits want of it as it shows. Carries none of the
// photo's metadata, but may carry Qt's text keys of it (see the caller).
DecodedPicture decodePicture(const QString &path, const QVector<CopyFit> &fits);

} // namespace lumifolio
