#pragma once

#include <QFile>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace lumifolio {

// Which file stands at a path, and when it was last written: a file written again, or
// replaced, has another stamp.
struct Stamp {
    quint64 inode = 0;
    qint64 mtime = 0; // ns
    bool operator==(const Stamp &other) const { return inode == other.inode && mtime == other.mtime; }
};

inline Stamp stampOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Sets the file's (not a link's target's) modification time to a whole second.
inline void setTime(const QString &path, qint64 seconds)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

} // namespace lumifolio
