/*
 * Answers from a photo's content, choosing the way by its leading bytes. A JPEG is searched
 * segment by segment, its EXIF through the directories and its XMP as raw text. Any other picture
 * goes through readPhotoMetadata. Either way latitude and longitude must both be in the same
 * block, EXIF or XMP.
 */
#include "album/media/photo_location.h"

#include "album/media/exif_tiff.h"
#include "album/media/jpeg_head.h"
#include "album/media/photo_metadata.h"
#include "album/media/picture_format.h"

#include <QFile>

#include <optional>

namespace lumifolio {

namespace {

constexpr quint16 GpsDirectoryTag = 0x8825;
constexpr quint16 GpsLatitudeTag = 2, GpsLongitudeTag = 4;

bool exifHasLocation(const QByteArray &tiffBytes)
{
    const ExifTiff tiff(tiffBytes);
    const std::optional<quint32> firstDirectory = tiff.firstDirectory();
    // The entry's value is where the GPS directory starts, so it serves as the directory to search
    // next.
    const std::optional<quint32> gps = firstDirectory ? tiff.entry(*firstDirectory, GpsDirectoryTag) : std::nullopt;
    return gps && tiff.entry(*gps, GpsLatitudeTag) && tiff.entry(*gps, GpsLongitudeTag);
}

// As an attribute (exif:GPSLatitude="...") or an element: either names the property.
bool xmpHasLocation(const QByteArray &packet)
{
    return packet.contains("GPSLatitude") && packet.contains("GPSLongitude");
}

bool jpegHasLocation(int fd)
{
    // Lengths are given because the marks end in zero bytes, where a QByteArray made from the
    // literal alone would stop: 4 letters and 2 zeros, 28 characters and 1 zero.
    const QByteArray exifMark("Exif\0\0", 6), xmpMark("http://ns.adobe.com/xap/1.0/\0", 29);
    for (const QByteArray &content : jpegApp1Contents(fd)) {
        // A segment with the mark but without both coordinates does not end the search: a later
        // one may have them.
        if (content.startsWith(exifMark) && exifHasLocation(content.mid(exifMark.size())))
            return true;
        if (content.startsWith(xmpMark) && xmpHasLocation(content.mid(xmpMark.size())))
            return true;
    }
    return false;
}

// Other pictures are few beside a camera's JPEGs, and have their metadata in boxes and chunks
// of their own.
bool pictureHasLocation(const QString &path)
{
    try {
        const PhotoMetadata metadata = readPhotoMetadata(path);
        const Exiv2::ExifData &exif = metadata.exif;
        const Exiv2::XmpData &xmp = metadata.xmp;
        const bool inExif = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude")) != exif.end()
            && exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude")) != exif.end();
        const bool inXmp = xmp.findKey(Exiv2::XmpKey("Xmp.exif.GPSLatitude")) != xmp.end()
            && xmp.findKey(Exiv2::XmpKey("Xmp.exif.GPSLongitude")) != xmp.end();
        return inExif || inXmp;
    } catch (...) { // exiv2 throws at what it cannot read: such a photo tells nothing
        return false;
    }
}

} // namespace

bool carriesLocation(const QString &photoPath)
{
    QFile photo(photoPath);
    if (!photo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    if (pictureFormatOf(photo.peek(PictureFormatHeadBytes)) == PictureFormat::Jpeg)
        return jpegHasLocation(photo.handle());
    photo.close();
    return pictureHasLocation(photoPath);
}

} // namespace lumifolio
