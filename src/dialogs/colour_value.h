#pragma once

#include <QColor>

namespace lumifolio {

// Colours are stored as 0x00BBGGRR (red in the lowest byte); Qt's QColor the other way round.
inline QColor colourFromValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline quint32 valueFromColour(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

} // namespace lumifolio
