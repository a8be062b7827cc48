#pragma once

#include <QString>
#include <QStringList>

namespace lumifolio {

// One folder's entries as the walk sees them, each list in walk order. Hidden entries (dot
// files) and anything that is not a plain file or folder stay out; links to folders too, so
// that a link can never lead the walk round in a circle.
struct FolderListing {
    QStringList folders;
    QStringList files;
    // Entries whose names are not valid UTF-8 (Latin-1 names from an old disk): no path of
    // ours can name them, so they cannot be taken in. Shown as the system decodes them,
    // folders with a "/" at the end.
    QStringList undecodable;
    // Hidden plain files (names starting with a dot): never taken in, but counted as left out.
    QStringList hiddenFiles;
};

// Throws BuildFailure naming the folder and the reason when it cannot be read.
FolderListing listFolder(const QString &folder);

// A folder's entries in walk order: ascending by name ignoring letter case.
void sortForWalk(QStringList &names);

} // namespace lumifolio
