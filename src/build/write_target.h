#pragma once

#include <QString>

// Opens a file of the album for writing with the given extra flags (O_TRUNC, O_APPEND),
// creating it when missing. A symbolic link at the path is replaced by a file: whatever it
// leads to outside the album stays untouched. -1 with errno set when it cannot.
int OpenForWriting(const QString &path, int flags);
