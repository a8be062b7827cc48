#pragma once

#include <QString>
#include <QUrl>

namespace lumifolio {

// Where a photo page loaded from a file address is written back: the real path, every
// escape of the address decoded (blanks, "#", "%" and letters beyond ASCII are common in
// folder names), and its slide-show twin beside it. Empty paths when the address is not a
// local file.
struct PhotoPagePaths {
    QString pagePath;
    QString twinPath;
};
PhotoPagePaths pathsOfPhotoPage(const QUrl &address);

// Replaces a page file with the document's markup and a CR LF, all at once: a failed write
// leaves the old file as it was. False when it could not be written.
bool writePageAtomically(const QString &path, const QString &markup);

} // namespace lumifolio
