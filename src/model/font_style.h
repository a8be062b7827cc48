#pragma once

#include <QString>

namespace lumifolio {

// The CSS font-family list for the font style chosen in the window.
QString fontFamilyFor(const QString &fontStyle);

} // namespace lumifolio
