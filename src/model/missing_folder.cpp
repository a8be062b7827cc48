/*
 * Makes a folder only after a yes, leaving the question and the warning to the caller's functions.
 */
#include "model/missing_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lumifolio {

bool makeMissingFolder(const QString &folder, const std::function<bool(const QString &)> &ask,
                       const std::function<void(const QString &)> &warn)
{
    // The empty text stands for the root, as folderBeforeLastSeparator gives it for "/album.htm".
    if (QFileInfo(folder.isEmpty() ? QStringLiteral("/") : folder).isDir())
        return true;
    // A refusal gives false without a warning, which is kept for a failed mkpath.
    if (!ask(QCoreApplication::translate("MissingFolder", "The folder %1 does not exist.\nDo you want to create it?")
                 .arg(folder)))
        return false;
    if (QDir().mkpath(folder))
        return true;
    warn(QCoreApplication::translate("MissingFolder", "The folder %1 can't be created.").arg(folder));
    return false;
}

} // namespace lumifolio
