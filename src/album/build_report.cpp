/*
 * Words the messages that tell the user how a build ended. CompletionMessage starts with the album
 * folder and adds a paragraph for each kind of leftover the report holds, taking some of them from
 * the other functions here, which can also be called alone. The two texts that name photos share
 * namedLines, so both cut long lists at the same length.
 */
#include "album/build_report.h"

namespace lumifolio {

namespace {

constexpr int LeftOutShown = 20;

// The first of the paths, one to a line after the first line, and how many more there are.
QString namedLines(QString lines, const QStringList &paths)
{
    // mid() takes what there is when the list is shorter than the limit. With 23 paths, 20 are
    // named and the last line reads "and 3 more".
    for (const QString &path : paths.mid(0, LeftOutShown))
        lines += QStringLiteral("\n") + path;
    if (paths.size() > LeftOutShown)
        lines += QStringLiteral("\nand %1 more").arg(paths.size() - LeftOutShown);
    return lines;
}

QString leftOutLines(const QStringList &leftOut)
{
    // The count is filled in before any path is added, so a "%1" inside a file name is never taken
    // for a placeholder.
    return namedLines(QStringLiteral("\n\n%1 photos or folders were left out: their names are not valid UTF-8 text. "
                                     "Rename them to take them in:")
                          .arg(leftOut.size()),
                      leftOut);
}

} // namespace

QString CompletionMessage(const QString &albumFolder, const BuildReport &report)
{
    QString message = QStringLiteral("The album has been created in ") + albumFolder;
    if (!report.leftOut.isEmpty())
        message += leftOutLines(report.leftOut);
    // Tested here because SkippedFilesText has no wording for none: a count of 0 would read "0
    // files were not included".
    if (!report.skipped.isEmpty())
        message += QStringLiteral("\n\n") + SkippedFilesText(int(report.skipped.size()));
    if (report.staleRemoved > 0)
        message += QStringLiteral("\n\n%1 pages and photo copies of photos no longer in the Photos Folder were "
                                  "removed.")
                       .arg(report.staleRemoved);
    if (report.staleKept > 0)
        message += QStringLiteral("\n\n") + StaleFilesKeptText(report.staleKept);
    return message;
}

QString SkippedFilesText(int count)
{
    return count == 1 ? QStringLiteral("1 file was not included: only .jpg photos are.")
                      : QStringLiteral("%1 files were not included: only .jpg photos are.").arg(count);
}

QString UndecodablePhotosText(const QStringList &photos)
{
    return namedLines(QStringLiteral("%1 photos could not be read as pictures, so they have no thumbnail: their "
                                     "thumbnail pages show the whole photo.")
                          .arg(photos.size()),
                      photos);
}

QString StaleFilesKeptText(int count)
{
    return QStringLiteral("%1 pages and photo copies of photos no longer in the Photos Folder are still in the album.")
        .arg(count);
}

} // namespace lumifolio
