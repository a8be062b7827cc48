/*
 * Derives both file paths from a page's address and writes markup as UTF-8.
 */
#include "editor/page_save.h"

#include "album/format/page_format.h"
#include "model/atomic_write.h"

namespace lumifolio {

PhotoPagePaths pathsOfPhotoPage(const QUrl &address)
{
    if (!address.isLocalFile())
        return {};
    const QString page = address.toLocalFile();
    // Takes off four characters, so "p1.htm" leaves "p1" before the twin's ending.
    return {page, page.chopped(4) + ShowPageEnding};
}

bool writePageAtomically(const QString &path, const QString &markup)
{
    return writeFileAtomically(path, (markup + QStringLiteral("\r\n")).toUtf8()) == AtomicWrite::Written;
}

} // namespace lumifolio
