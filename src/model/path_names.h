#pragma once

#include <QString>

namespace lumifolio {

// Paths here are Qt's, with "/" as the one separator.

// The characters after the last separator; the whole text when there is none.
QString nameAfterLastSeparator(const QString &path);

// The characters before the last separator: "/albums/trip/album.htm" gives "/albums/trip",
// "/album.htm" gives the empty text (the root, as a drive letter would stand alone).
QString folderBeforeLastSeparator(const QString &path);

// A file path inside a folder, whether or not the folder ends in a separator (the root does).
QString pathInFolder(const QString &folder, const QString &name);

} // namespace lumifolio
