#pragma once

#include <QIcon>
#include <QStyle>

class QString;

namespace lumifolio {

// A toolbar picture from the program's icons folder, or the style's own picture for the same
// command when the file is missing (a build folder without the resources, a test).
QIcon toolbarIcon(const QString &iconFolder, const QString &fileName, QStyle::StandardPixmap fallback);

} // namespace lumifolio
