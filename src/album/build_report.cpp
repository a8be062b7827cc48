#include "album/build_report.h"

namespace lumifolio {

namespace {

constexpr int LeftOutShown = 20;

QString leftOutLines(const QStringList &leftOut)
{
    QString lines = QStringLiteral("\n\n%1 photos or folders were left out: their names are not valid UTF-8 text. "
                                   "Rename them to take them in:")
                        .arg(leftOut.size());
    for (const QString &path : leftOut.mid(0, LeftOutShown))
        lines += QStringLiteral("\n") + path;
    if (leftOut.size() > LeftOutShown)
        lines += QStringLiteral("\nand %1 more").arg(leftOut.size() - LeftOutShown);
    return lines;
}

} // namespace

QString CompletionMessage(const QString &albumFolder, const BuildReport &report)
{
    QString message = QStringLiteral("The album has been created in ") + albumFolder;
    if (!report.leftOut.isEmpty())
        message += leftOutLines(report.leftOut);
    if (report.staleRemoved > 0)
        message += QStringLiteral("\n\n%1 pages and photo copies of photos no longer in the Photos Folder were "
                                  "removed.")
                       .arg(report.staleRemoved);
    if (report.staleKept > 0)
        message += QStringLiteral("\n\n") + StaleFilesKeptText(report.staleKept);
    return message;
}

QString StaleFilesKeptText(int count)
{
    return QStringLiteral("%1 pages and photo copies of photos no longer in the Photos Folder are still in the album.")
        .arg(count);
}

} // namespace lumifolio
