#include "album/files/album_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumifolio {

// The lock is on the folder itself: no lock file is left in the album, even after a crash.
AlbumLock::AlbumLock(const QString &albumFolder)
{
    fd_ = ::open(QFile::encodeName(albumFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is reported by the checks that follow, not as a lock.
    held_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

AlbumLock::~AlbumLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace lumifolio
