/*
 * Reads metadata by one of three ways, chosen by the file's leading bytes, and gives the same
 * three sets whichever it took. A file that cannot be opened gives empty sets, while exiv2's
 * exceptions pass to the caller.
 */
#include "album/media/photo_metadata.h"

#include "album/media/exiv2_setup.h"
#include "album/media/heif_metadata.h"
#include "album/media/jpeg_head.h"
#include "album/media/picture_format.h"

#include <QFile>

namespace lumifolio {

namespace {

PhotoMetadata metadataOf(Exiv2::Image &image)
{
    image.readMetadata();
    // Copied out, as the image and the sets it owns go when readPhotoMetadata returns.
    return {image.exifData(), image.iptcData(), image.xmpData()};
}

PhotoMetadata heifPhotoMetadata(const QString &path)
{
    const HeifMetadata blocks = heifMetadata(path);
    PhotoMetadata metadata;
    if (!blocks.exif.isEmpty())
        Exiv2::ExifParser::decode(metadata.exif, reinterpret_cast<const Exiv2::byte *>(blocks.exif.constData()),
                                  uint32_t(blocks.exif.size()));
    if (!blocks.xmp.isEmpty())
        Exiv2::XmpParser::decode(metadata.xmp, blocks.xmp.toStdString());
    // The IPTC set stays empty here.
    return metadata;
}

} // namespace

PhotoMetadata readPhotoMetadata(const QString &path)
{
    prepareExiv2();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const PictureFormat format = pictureFormatOf(file.peek(PictureFormatHeadBytes));
    if (format == PictureFormat::Heif)
        return heifPhotoMetadata(path);
    const QByteArray head = format == PictureFormat::Jpeg ? jpegHead(file.handle()) : QByteArray();
    // An empty head, of a JPEG too, falls back to the path. exiv2 reads the head's bytes in place,
    // so head must outlive image.
    const auto image = head.isEmpty()
        ? Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString())
        : Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(head.constData()), long(head.size()));
    return image.get() ? metadataOf(*image) : PhotoMetadata();
}

} // namespace lumifolio
