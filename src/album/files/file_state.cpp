/*
 * Reduces a stat result to five numbers, so that two looks at a file can be compared for a change.
 */
#include "album/files/file_state.h"

#include <sys/stat.h>

namespace lumifolio {

bool FileState::operator==(const FileState &other) const
{
    return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs
        && changedNs == other.changedNs;
}

qint64 nanosecondsOf(const struct timespec &time)
{
    // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileState stateOf(const struct stat &info)
{
    return FileState{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), nanosecondsOf(info.st_mtim),
                     nanosecondsOf(info.st_ctim)};
}

} // namespace lumifolio
