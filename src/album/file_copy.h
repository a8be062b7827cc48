#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

// Copies a file over any file of the target's name; throws BuildFailure with the system's
// reason when it cannot. A target with the source's size and modification time is taken for
// a finished copy and left as it is, unless every file is to be written (WriteMode).
void CopyReplacing(const QString &source, const QString &target);

// The name a file is written under before it is renamed to the target, beside it; what
// RemoveUnfinishedCopies removes.
QByteArray TemporaryNameOf(const QByteArray &target);

// Removes from the folder the temporary files that copies into it left when a build was
// stopped or killed part-way. Only names of the form the copies use are touched. Whether the
// folder holds nothing else.
bool RemoveUnfinishedCopies(const QString &folder);

} // namespace lumifolio
