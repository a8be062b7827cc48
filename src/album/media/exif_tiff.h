#pragma once

#include <QByteArray>
#include <QtEndian>

#include <optional>

namespace lumifolio {

// A TIFF structure (what an EXIF block is), read in its own byte order with every offset checked.
class ExifTiff {
public:
    explicit ExifTiff(const QByteArray &bytes) : bytes_(bytes), bigEndian_(bytes.startsWith("MM\0\x2a")) {}
    bool isTiff() const { return bigEndian_ || bytes_.startsWith(QByteArray("II\x2a\0", 4)); }
    std::optional<quint32> firstDirectory() const { return isTiff() ? word32(4) : std::nullopt; }
    std::optional<quint32> word32(quint32 at) const
    {
        if (qint64(at) + 4 > bytes_.size())
            return std::nullopt;
        const char *p = bytes_.constData() + at;
        return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }
    std::optional<quint16> word16(quint32 at) const
    {
        if (qint64(at) + 2 > bytes_.size())
            return std::nullopt;
        const char *p = bytes_.constData() + at;
        return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    }
    // Where the value field of the directory's entry of the tag lies: a SHORT is its first two
    // bytes, a LONG all four, and larger values lie at the offset it holds. None when the
    // directory has no such entry.
    std::optional<quint32> valueAt(quint32 directory, quint16 tag) const
    {
        const std::optional<quint16> count = word16(directory);
        for (quint32 i = 0; count && i < *count; ++i) {
            const quint32 at = directory + 2 + i * 12;
            if (word16(at) == tag)
                return at + 8;
        }
        return std::nullopt;
    }
    // The value field of the entry, read as a LONG (an offset, for all but the smallest values).
    std::optional<quint32> entry(quint32 directory, quint16 tag) const
    {
        const std::optional<quint32> at = valueAt(directory, tag);
        return at ? word32(*at) : std::nullopt;
    }

private:
    QByteArray bytes_;
    bool bigEndian_;
};

} // namespace lumifolio
