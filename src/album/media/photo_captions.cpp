#include "album/media/photo_captions.h"

#include "album/media/exiv2_setup.h"
#include "album/media/photo_metadata.h"

#include <QStringDecoder>

#include <exiv2/exiv2.hpp>

#include <string>

namespace lumifolio {

namespace {

// What cameras write into every photo in place of a description.
bool isPlaceholder(const QString &text)
{
    static const QString Placeholders[] = {QStringLiteral("OLYMPUS DIGITAL CAMERA"), QStringLiteral("SONY DSC"),
                                           QStringLiteral("DIGITAL CAMERA"), QStringLiteral("MINOLTA DIGITAL CAMERA"),
                                           QStringLiteral("KONICA MINOLTA DIGITAL CAMERA")};
    for (const QString &placeholder : Placeholders) {
        if (text.compare(placeholder, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The text up to the first NUL, which EXIF strings end with; blanks made single. Empty when it
// is only a placeholder.
QString cleaned(QString text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    text = text.simplified(); // a caption cell shows line breaks and tabs as blanks anyway
    return isPlaceholder(text) ? QString() : text;
}

// UTF-8 when the bytes are that, else Latin-1: older software wrote its local 8-bit text.
QString utf8OrLatin1(const std::string &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    QString text = utf8(view);
    return utf8.hasError() ? QString::fromLatin1(view) : text;
}

// IPTC names its character set with an ISO 2022 escape in the envelope; UTF-8 and Latin-1 are
// those met in practice. Without one, UTF-8 when the bytes are that.
QString iptcText(const Exiv2::IptcData &iptc, const std::string &bytes)
{
    const auto charset = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
    const std::string escape = charset == iptc.end() ? std::string() : charset->toString();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    if (escape == "\x1b%G")
        return QString::fromUtf8(view);
    if (escape == "\x1b.A" || escape == "\x1b-A")
        return QString::fromLatin1(view);
    return utf8OrLatin1(bytes);
}

QString readCaption(const QString &path)
{
    const PhotoMetadata metadata = readPhotoMetadata(path);
    const Exiv2::ExifData &exif = metadata.exif;
    const auto description = exif.findKey(Exiv2::ExifKey("Exif.Image.ImageDescription"));
    if (description != exif.end()) {
        if (QString text = cleaned(utf8OrLatin1(description->toString())); !text.isEmpty())
            return text;
    }
    const Exiv2::IptcData &iptc = metadata.iptc;
    const auto caption = iptc.findKey(Exiv2::IptcKey("Iptc.Application2.Caption"));
    if (caption != iptc.end()) {
        if (QString text = cleaned(iptcText(iptc, caption->toString())); !text.isEmpty())
            return text;
    }
    const Exiv2::XmpData &xmp = metadata.xmp;
    const auto xmpDescription = xmp.findKey(Exiv2::XmpKey("Xmp.dc.description"));
    if (xmpDescription != xmp.end()) {
        const auto *alternatives = dynamic_cast<const Exiv2::LangAltValue *>(&xmpDescription->value());
        if (alternatives)
            return cleaned(QString::fromStdString(alternatives->toString("x-default")));
    }
    return QString();
}

} // namespace

QString captionOfPhoto(const QString &path)
{
    prepareExiv2();
    // exiv2 throws at whatever it cannot read, and not only its own errors: a photo whose
    // metadata cannot be read has no caption, and the build goes on.
    try {
        return readCaption(path);
    } catch (...) {
        return QString();
    }
}

} // namespace lumifolio
