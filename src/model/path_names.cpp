/*
 * Cuts and joins paths purely as text.
 */
#include "model/path_names.h"

namespace lumifolio {

QString nameAfterLastSeparator(const QString &path)
{
    // Without a separator lastIndexOf gives -1, so the cut starts at 0 and keeps everything.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderBeforeLastSeparator(const QString &path)
{
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    return last < 0 ? QString() : path.left(last);
}

QString pathInFolder(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    // An empty folder, meaning the root, gives "/name".
    return folder + QLatin1Char('/') + name;
}

} // namespace lumifolio
