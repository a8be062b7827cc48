#include "preview/design_preview.h"

#include "album/host/build_failure.h"
#include "album/pages/preview_page.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/file_copy.h"
#include "dialogs/dialogs.h"
#include "model/album_plan.h"
#include "model/album_request.h"
#include "model/path_names.h"
#include "preview/preview_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace lumifolio {

namespace {

// Qt gives an empty path for a TMPDIR that is no folder, which would put our folder at the
// root; trying the named place instead fails with the system's reason.
QString sharedTempFolder()
{
    QString temp = QDir::tempPath();
    if (temp.isEmpty())
        temp = qEnvironmentVariable("TMPDIR");
    return temp.isEmpty() ? QStringLiteral("/tmp") : temp;
}

} // namespace

void showDesignPreview(QWidget *owner, Dialogs &dialogs, const DesignChoices &design, const QString &programFolder)
{
    AlbumRequest request;
    request.design = design;
    const AlbumPlan plan = planAlbum(request);

    // A folder of our own, readable by us alone: fixed names in the shared temporary folder
    // could be links planted by another user.
    const QString temp = sharedTempFolder();
    QTemporaryDir folder(temp + QStringLiteral("/lumifolio-preview-XXXXXX"));
    if (!folder.isValid()) {
        warn(dialogs, owner,
             QCoreApplication::translate(
                 "DesignPreview",
                 "The design preview cannot be shown: Lumifolio could not create a temporary folder in "
                 "%1: %2")
                 .arg(QDir::toNativeSeparators(temp), folder.errorString()));
        return;
    }
    try {
        const BuildContext outsideBuild; // files reached by their path, nothing known of them
        for (const char *bitmap : PreviewBitmaps)
            copyReplacing(outsideBuild, pathInFolder(programFolder, QLatin1String(bitmap)),
                          folder.filePath(QLatin1String(bitmap)));
        writePreviewPage(folder.path(), plan);
    } catch (const BuildFailure &failure) {
        warn(dialogs, owner,
             QCoreApplication::translate("DesignPreview", "The design preview cannot be shown. %1")
                 .arg(failure.message));
        return; // the folder goes with what was written into it
    }

    {
        PreviewWindow window(folder.filePath(QLatin1String(PreviewPageName)), programFolder, owner);
        window.exec();
    } // the browser lets go of the page before its files go

    if (!folder.remove())
        warn(dialogs, owner,
             QCoreApplication::translate("DesignPreview",
                                         "Lumifolio could not remove the preview's temporary folder %1.")
                 .arg(QDir::toNativeSeparators(folder.path())));
}

} // namespace lumifolio
