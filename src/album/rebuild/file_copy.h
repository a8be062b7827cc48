#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

class AlbumHandles;
struct BuildContext;

// Copies a file over any file of the target's name; throws BuildFailure with the system's
// reason when it cannot. A target that is a current copy of the source (current_outputs.h) is
// left as it is. The fingerprint of what was copied is remembered for the next build.
void copyReplacing(const BuildContext &build, const QString &source, const QString &target);

// Removes from the folder the temporary files that copies and pages written into it left when a build was
// stopped or killed part-way. Only names of the form the copies use are touched. Whether the
// folder holds nothing else.
bool removeUnfinishedCopies(const AlbumHandles &handles, const QString &folder);

} // namespace lumifolio
