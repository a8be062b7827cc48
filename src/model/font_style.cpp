/*
 * Picks one of two CSS font lists by the exact text of the style.
 */
#include "model/font_style.h"

namespace lumifolio {

QString fontFamilyFor(const QString &fontStyle)
{
    if (fontStyle == QLatin1String("Serif"))
        return QStringLiteral(R"(Georgia, "Times New Roman", Times, serif)");
    // Any other text, even an empty one, comes here.
    return QStringLiteral("Verdana, Arial, Helvetica, sans-serif");
}

} // namespace lumifolio
