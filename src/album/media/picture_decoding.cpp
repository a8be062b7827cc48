#include "album/media/picture_decoding.h"

#include "album/media/heif_decoding.h"
#include "album/media/jpeg_damage.h"
#include "album/media/picture_colour.h"
#include "album/media/picture_format.h"
#include "album/media/video_frame.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

namespace lumifolio {

namespace {

// The sizes of the fits for a photo that shows at `shown`, and the largest of them.
QSize fitSizes(QSize shown, const QVector<CopyFit> &fits, QVector<QSize> &sizes)
{
    QSize largest;
    for (const CopyFit &fit : fits) {
        sizes.append(sizeFor(shown, fit));
        if (sizes.last().height() > largest.height())
            largest = sizes.last();
    }
    return largest;
}

// A picture decoded whole, made the size the largest fit wants and put into sRGB. Scaled first:
// colour conversion, and tone mapping above all, then work on far fewer pixels.
DecodedPicture fitted(const QImage &whole, const PictureColour &colour, const QVector<CopyFit> &fits)
{
    DecodedPicture decoded;
    if (whole.isNull())
        return decoded;
    const QSize largest = fitSizes(whole.size(), fits, decoded.sizes);
    const QImage scaled =
        largest == whole.size() ? whole : whole.scaled(largest, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    decoded.image = inSrgb(scaled, colour);
    return decoded;
}

DecodedPicture decodeHeifPicture(const QString &path, const QVector<CopyFit> &fits)
{
    const HeifPicture picture = decodeHeif(path);
    DecodedPicture decoded = fitted(picture.image, picture.colour, fits);
    decoded.damaged = picture.damaged;
    return decoded;
}

// Decoded at the largest size the targets want: the JPEG reader then decodes at 1/2, 1/4 or
// 1/8 in the DCT where that is still at least as large and smoothly scales the rest of the
// way, a fraction of the work of a full decode. The size is asked for as the photo is stored,
// before it is turned. Other formats Qt reads (PNG, WebP) go the same way, to sRGB, 8 bits
// and opaque after it.
DecodedPicture decodeByReader(QFile &photo, const QVector<CopyFit> &fits, bool isJpeg)
{
    DecodedPicture decoded;
    quietJpegReader();
    QImageReader reader(&photo);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return {};
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    const QSize largest = fitSizes(shown, fits, decoded.sizes);
    if (largest != shown)
        reader.setScaledSize(turned ? largest.transposed() : largest);
    QImage &image = decoded.image;
    image = reader.read();
    decoded.damaged = isJpeg && !image.isNull() && photo.seek(0) && jpegDataIsDamaged(photo);
    if (image.isNull())
        return decoded;
    // Pages show untagged images as sRGB; a photo in another space would look washed out or
    // garish there. Converted, it needs no profile of its own.
    if (!isJpeg)
        image = inSrgb(image, {});
    else if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    return decoded;
}

} // namespace

DecodedPicture decodePicture(const QString &path, const QVector<CopyFit> &fits)
{
    // Opened once for the look at its head, the reader and the check of its damage after it.
    QFile photo(path);
    if (!photo.open(QIODevice::ReadOnly))
        return {};
    const PictureFormat format = pictureFormatOf(photo.peek(PictureFormatHeadBytes));
    switch (format) {
    case PictureFormat::Heif:
        return decodeHeifPicture(path, fits);
    case PictureFormat::Video:
        // A video stands in the album by a frame from a tenth of the way in.
        return fitted(videoFrame(path), {}, fits);
    case PictureFormat::Jpeg:
    case PictureFormat::Other:
        break;
    }
    return decodeByReader(photo, fits, format == PictureFormat::Jpeg);
}

} // namespace lumifolio
