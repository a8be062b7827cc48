#pragma once

#include <QString>

// The CSS font-family list for the font style chosen in the window.
QString FontFamilyFor(const QString &fontStyle);
