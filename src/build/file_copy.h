#pragma once

#include <QString>

// Copies a file over any file of the target's name; throws BuildFailure with the system's
// reason when it cannot.
void CopyReplacing(const QString &source, const QString &target);
