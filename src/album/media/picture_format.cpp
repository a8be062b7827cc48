#include "album/media/picture_format.h"

#include <QtEndian>

namespace lumifolio {

namespace {

// The image brands of HEIF and AVIF (ISO/IEC 23008-12, AV1 image format); a video file's
// brands (isom, mp42, qt) are none of them.
bool isImageBrand(const QByteArray &brand)
{
    static const char *const Brands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm",
                                         "hevs", "mif1", "msf1", "avif", "avis", "mif2"};
    for (const char *known : Brands) {
        if (brand == known)
            return true;
    }
    return false;
}

bool startsWithFileType(const QByteArray &head)
{
    return head.size() >= 16 && head.mid(4, 4) == "ftyp";
}

// An "ftyp" box first: its size, "ftyp", the major brand, a minor version, then compatible
// brands to the box's end. Any image brand among them makes it a picture.
bool isHeif(const QByteArray &head)
{
    if (!startsWithFileType(head))
        return false;
    const qsizetype boxSize = qFromBigEndian<quint32>(head.constData());
    const qsizetype end = qMin(head.size(), boxSize);
    if (isImageBrand(head.mid(8, 4)))
        return true;
    for (qsizetype at = 16; at + 4 <= end; at += 4) {
        if (isImageBrand(head.mid(at, 4)))
            return true;
    }
    return false;
}

// Any other ISO BMFF file; a QuickTime file old enough to have no "ftyp" starts with its movie
// or its data; an EBML header (WebM, Matroska); a RIFF of AVI.
bool isVideo(const QByteArray &head)
{
    const QByteArray firstBox = head.mid(4, 4);
    return startsWithFileType(head) || firstBox == "moov" || firstBox == "mdat" || firstBox == "wide"
        || head.startsWith("\x1a\x45\xdf\xa3") || (head.startsWith("RIFF") && head.mid(8, 4) == "AVI ");
}

} // namespace

PictureFormat pictureFormatOf(const QByteArray &head)
{
    if (head.startsWith("\xff\xd8\xff"))
        return PictureFormat::Jpeg;
    if (isHeif(head))
        return PictureFormat::Heif;
    return isVideo(head) ? PictureFormat::Video : PictureFormat::Other;
}

} // namespace lumifolio
