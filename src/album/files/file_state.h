#pragma once

#include <QtGlobal>

struct stat;
struct timespec;

namespace lumifolio {

// One state of a file on disk, as the system keeps it: a file written, replaced or touched
// since has another. Content that matched a state still matches while the state does.
struct FileState {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileState &other) const;
    bool operator!=(const FileState &other) const { return !(*this == other); }
};

FileState stateOf(const struct stat &info);

// A time as the system keeps a file's, in nanoseconds since the epoch.
qint64 nanosecondsOf(const struct timespec &time);

} // namespace lumifolio
