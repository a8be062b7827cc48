#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

class AlbumHandles;
struct BuildContext;

// Copies a file over any file of the target's name; throws BuildFailure with the system's
// reason when it cannot. A target with the source's size and modification time is taken for
// a finished copy and left as it is, unless every file is to be written (WriteMode) or the
// album's index recalls the source's fingerprint (photo_fingerprint.h) then as another: a
// photo edited in place may keep its size and time. The fingerprint of what was copied is
// remembered for the next build.
void copyReplacing(const BuildContext &build, const QString &source, const QString &target);

// Removes from the folder the temporary files that copies and pages written into it left when a build was
// stopped or killed part-way. Only names of the form the copies use are touched. Whether the
// folder holds nothing else.
bool removeUnfinishedCopies(const AlbumHandles &handles, const QString &folder);

} // namespace lumifolio
