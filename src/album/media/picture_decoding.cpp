#include "album/media/picture_decoding.h"

#include "album/media/heif_decoding.h"
#include "album/media/jpeg_damage.h"
#include "album/media/picture_colour.h"
#include "album/media/picture_format.h"
#include "album/media/video_frame.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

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

// The size of eighths/8 of a JPEG of `stored` pixels: as libjpeg decodes it with its DCT so
// scaled (rounded up), or rounded down.
QSize eighthsOf(QSize stored, int eighths, bool roundedUp)
{
    const int up = roundedUp ? 7 : 0;
    return {(stored.width() * eighths + up) / 8, (stored.height() * eighths + up) / 8};
}

// Whether Qt's JPEG reader, asked for `size`, decodes at that many eighths: it takes the least
// eighths at least the size asked, and smoothly scales whatever differs from it after.
bool readerDecodesAt(QSize stored, QSize size, int eighths)
{
    const double factor = std::min(double(stored.width()) / size.width(), double(stored.height()) / size.height());
    return std::clamp(int(std::ceil(8 / factor)), 1, 8) == eighths;
}

// What to ask the JPEG reader for: the least DCT scale that keeps both sides at least twice
// the largest copy's, where a resampling filter still has the detail to be sharp with and the
// decoder does a fraction of the work of a full decode; the stored size where none does.
// Asked for the decoder's own size, the reader hands over its pixels as they are; where it
// would take that size for the next scale up (a photo not a multiple of 8 pixels), a pixel
// less, which it scales to: softer by a little, far cheaper than a full decode.
QSize jpegDecodeSize(QSize stored, QSize largest)
{
    for (int eighths = 1; eighths < 8; ++eighths) {
        for (const bool roundedUp : {true, false}) {
            const QSize size = eighthsOf(stored, eighths, roundedUp);
            if (size.width() >= 2 * largest.width() && size.height() >= 2 * largest.height()
                && readerDecodesAt(stored, size, eighths))
                return size;
        }
    }
    return stored;
}

// The picture the reader reads, into the memory of the one this thread read last where it is
// as large and free again. A photo of 12 MP decodes into 48 MB, more than the allocator keeps
// for reuse: mapped afresh for each photo, it would be faulted in page by page at more than
// the cost of the decoding. The reader writes into a picture still shared only after copying it.
QImage readReusing(QImageReader &reader)
{
    thread_local QImage lastRead;
    lastRead.setColorSpace(QColorSpace()); // the reader sets it only for a photo with a profile
    if (!reader.read(&lastRead))
        return {};
    return lastRead;
}

// A JPEG is decoded at the DCT scale jpegDecodeSize picks, the size asked for as the photo is
// stored, before it is turned. Other formats Qt reads (PNG, WebP) are decoded whole; all go to
// sRGB, 8 bits and opaque after it.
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
    const QSize decodeSize = isJpeg ? jpegDecodeSize(stored, turned ? largest.transposed() : largest) : stored;
    if (decodeSize != stored)
        reader.setScaledSize(decodeSize);
    QImage &image = decoded.image;
    image = readReusing(reader);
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
