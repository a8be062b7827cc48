/*
 * Stores strings end to end in one byte block, each behind a variable-length count of its UTF-8
 * bytes. The caller's position is the only reading state, so texts come back in the order they
 * were packed.
 */
#include "album/format/packed_text.h"

namespace lumifolio {

void packText(QByteArray &into, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    auto length = quint64(bytes.size());
    // Low seven bits go first, the top bit marking that more follow: a length of 300 becomes 0xAC,
    // 0x02.
    for (; length >= 0x80; length >>= 7)
        into.append(char(quint8(length & 0x7f) | 0x80));
    into.append(char(length));
    into.append(bytes);
}

QByteArrayView unpackBytes(const QByteArray &from, qsizetype &at)
{
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        // At most nine length bytes are read, which keeps the shift below 64.
        if (at >= from.size() || shift > 56) {
            at = from.size();
            return {};
        }
        const auto byte = quint8(from.at(at++));
        length |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
    }
    if (length > quint64(from.size() - at)) {
        at = from.size();
        return {};
    }
    // The view points into the block, so it is valid only while the block lives unchanged.
    const QByteArrayView bytes(from.constData() + at, qsizetype(length));
    at += qsizetype(length);
    return bytes;
}

QString unpackText(const QByteArray &from, qsizetype &at)
{
    return QString::fromUtf8(unpackBytes(from, at));
}

} // namespace lumifolio
