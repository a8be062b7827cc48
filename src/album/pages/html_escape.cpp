#include "album/pages/html_escape.h"

namespace lumifolio {

namespace {

// Builds the escaped text only once a character needs it: most names need nothing.
template <typename Replace> QString replaceEach(const QString &text, Replace replacementOf)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString replacement = replacementOf(text.at(i));
        if (replacement.isNull()) {
            if (!out.isNull())
                out += text.at(i);
            continue;
        }
        if (out.isNull())
            out = text.left(i);
        out += replacement;
    }
    return out.isNull() ? text : out;
}

QString percentEncoded(const QByteArray &bytes)
{
    QString out;
    for (const char byte : bytes)
        out += QLatin1Char('%') + QString::number(uchar(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return out;
}

QString htmlEntity(QChar c)
{
    switch (c.unicode()) {
    case u'&':
        return QStringLiteral("&amp;");
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case u'"':
        return QStringLiteral("&quot;");
    default:
        return QString();
    }
}

QString urlEscape(QChar c)
{
    static const QString Special = QStringLiteral("%#?\":'\\");
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || Special.contains(c))
        return percentEncoded(QByteArray(1, char(c.unicode())));
    return QString();
}

} // namespace

QString escapeHtml(const QString &text)
{
    return replaceEach(text, htmlEntity);
}

QString escapeUrl(const QString &name)
{
    // Blanks inside a name stay, but browsers drop those at the start of an address.
    qsizetype leading = 0;
    while (leading < name.size() && name.at(leading) == QLatin1Char(' '))
        ++leading;
    if (leading == 0)
        return replaceEach(name, urlEscape);
    return QStringLiteral("%20").repeated(leading) + replaceEach(name.mid(leading), urlEscape);
}

QString escapeUrlAscii(const QString &name)
{
    const QString escaped = escapeUrl(name);
    QString out;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped.at(i).unicode() < 0x80) {
            out += escaped.at(i);
            continue;
        }
        // A character beyond the basic plane comes as two halves; encode them together.
        const qsizetype length = escaped.at(i).isHighSurrogate() && i + 1 < escaped.size() ? 2 : 1;
        out += percentEncoded(escaped.mid(i, length).toUtf8());
        i += length - 1;
    }
    return out;
}

QString escapeLink(const QString &name)
{
    return escapeHtml(escapeUrl(name));
}

} // namespace lumifolio
