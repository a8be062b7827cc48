/*
 * Copies one photo and, only when that fails, looks whether the photo still exists to decide which
 * failure the caller gets.
 */
#include "album/media/photo_copy.h"

#include "album/host/build_failure.h"
#include "album/rebuild/file_copy.h"
#include "model/path_names.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace lumifolio {

void treeChanged(const QString &folder)
{
    throw BuildFailure{QCoreApplication::translate("Album",
                                                   "The photos in %1 changed while the album was being built. "
                                                   "Please create the album again.")
                           .arg(folder)};
}

void copyPhotoOfTree(const BuildContext &build, const QString &photoPath, const QString &target)
{
    try {
        copyReplacing(build, photoPath, target);
    } catch (const BuildFailure &) {
        // A photo still there means the copy itself failed, so its own failure goes on unchanged
        // by the rethrow below.
        if (!QFileInfo::exists(photoPath))
            treeChanged(folderBeforeLastSeparator(photoPath));
        throw;
    }
}

} // namespace lumifolio
