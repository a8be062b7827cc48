#include "album/pages/html_escape.h"

#include <QByteArrayView>

#include <cstring>

namespace lumifolio {

namespace {

// Builds the escaped text only once a byte needs it: most names need nothing, and are handed
// back as they came, sharing their bytes.
template <typename Replace> QByteArray replaceEach(const QByteArray &text, Replace replacementOf)
{
    QByteArray out;
    char percent[4];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QByteArrayView replacement = replacementOf(uchar(text.at(i)), percent);
        if (replacement.isNull()) {
            if (!out.isNull())
                out += text.at(i);
            continue;
        }
        if (out.isNull()) {
            out.reserve(text.size() + 16);
            out.append(text.constData(), i);
        }
        out += replacement;
    }
    return out.isNull() ? text : out;
}

// The byte as %XX, written into the room given.
QByteArrayView percentEncoded(uchar byte, char (&room)[4])
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    room[0] = '%';
    room[1] = Digits[byte >> 4];
    room[2] = Digits[byte & 0xf];
    return QByteArrayView(room, 3);
}

QByteArrayView htmlEntity(uchar c, char (&)[4])
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return {};
    }
}

QByteArrayView urlEscape(uchar c, char (&room)[4])
{
    if (c < 0x20 || c == 0x7f || (c != 0 && std::strchr("%#?\":'\\", c)))
        return percentEncoded(c, room);
    return {};
}

QByteArrayView beyondAscii(uchar c, char (&room)[4])
{
    return c >= 0x80 ? percentEncoded(c, room) : QByteArrayView();
}

} // namespace

QByteArray escapeHtml(const QByteArray &utf8)
{
    return replaceEach(utf8, htmlEntity);
}

QByteArray escapeUrl(const QByteArray &utf8)
{
    // Blanks inside a name stay, but browsers drop those at the start of an address.
    qsizetype leading = 0;
    while (leading < utf8.size() && utf8.at(leading) == ' ')
        ++leading;
    if (leading == 0)
        return replaceEach(utf8, urlEscape);
    return QByteArray("%20").repeated(leading) + replaceEach(utf8.mid(leading), urlEscape);
}

QByteArray escapeUrlAscii(const QByteArray &utf8)
{
    return replaceEach(escapeUrl(utf8), beyondAscii);
}

QByteArray escapeLink(const QByteArray &utf8)
{
    return escapeHtml(escapeUrl(utf8));
}

QString escapeHtml(const QString &text)
{
    return QString::fromUtf8(escapeHtml(text.toUtf8()));
}

QString escapeUrl(const QString &name)
{
    return QString::fromUtf8(escapeUrl(name.toUtf8()));
}

QString escapeUrlAscii(const QString &name)
{
    return QString::fromUtf8(escapeUrlAscii(name.toUtf8()));
}

QString escapeLink(const QString &name)
{
    return QString::fromUtf8(escapeLink(name.toUtf8()));
}

} // namespace lumifolio
