#include "build/write_target.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int OpenForWriting(const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    const int openFlags = flags | O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    const int fd = ::open(name.constData(), openFlags, 0666);
    if (fd >= 0 || errno != ELOOP)
        return fd;
    // A link in the album's place is replaced by the file, never written through.
    if (::unlink(name.constData()) != 0)
        return -1;
    return ::open(name.constData(), openFlags, 0666);
}
