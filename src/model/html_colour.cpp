/*
 * Converts colours between numbers and #RRGGBB text, swapping red and blue on the way.
 */
#include "model/html_colour.h"

#include <QRegularExpression>

namespace lumifolio {

QString toHtmlColour(quint32 colour)
{
    // The padding keeps the three slices in place: 0x0000FF is "FF", padded to "0000FF", and comes
    // out as "#FF0000".
    const QString bbggrr = QString::number(colour, 16).toUpper().rightJustified(6, QLatin1Char('0'));
    return QLatin1Char('#') + bbggrr.mid(4, 2) + bbggrr.mid(2, 2) + bbggrr.mid(0, 2);
}

std::optional<quint32> fromHtmlColour(const QString &text)
{
    // Anchored whole: "$" would let a line end through.
    static const QRegularExpression Form(QRegularExpression::anchoredPattern(QStringLiteral("#[0-9A-Fa-f]{6}")));
    if (!Form.match(text).hasMatch())
        return std::nullopt;
    // The pattern has let through exactly six hex digits, so toUInt cannot fail: "#FF8000" gives
    // 0x0080FF.
    const quint32 rgb = text.mid(1).toUInt(nullptr, 16);
    const quint32 red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return (blue << 16) | (green << 8) | red;
}

} // namespace lumifolio
