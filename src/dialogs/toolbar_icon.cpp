/*
 * Gives the icon file when it is there, else the style's picture.
 */
#include "dialogs/toolbar_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QString>

namespace lumifolio {

QIcon toolbarIcon(const QString &iconFolder, const QString &fileName, QStyle::StandardPixmap fallback)
{
    const QString file = iconFolder + QLatin1Char('/') + fileName;
    // An empty folder would make the path "/save.png", at the file system's root.
    if (!iconFolder.isEmpty() && QFileInfo(file).isFile())
        return QIcon(file);
    return QApplication::style()->standardIcon(fallback);
}

} // namespace lumifolio
