/*
 * Tells one state of a photo from another by what its disk can vouch for. fingerprintOf first asks
 * PhotoDisks whether the photo's device keeps a change time, and if so fills in the fingerprint
 * from the state already at hand; otherwise it reads both ends of the file and hashes them. The
 * fields of the way not taken stay 0, and text chooses the form of its line by them.
 */
#include "album/rebuild/photo_fingerprint.h"

#include "album/files/file_state.h"
#include "album/files/write_target.h"

#include <xxhash.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr qint64 EndBytes = 64 * 1024;

// FAT and exFAT keep no change time (Linux shows the modification time in its place, or a
// time that lasts only while the disk is mounted), and FUSE may stand for either.
bool keepsChangeTime(const QByteArray &path, int fd)
{
    constexpr long FatMagic = 0x4d44, ExFatMagic = 0x2011bab0, FuseMagic = 0x65735546;
    struct statfs disk {};
    // An open descriptor spares the path look-up. A disk that cannot be asked counts as keeping no
    // change time, so the photo's ends are hashed.
    if ((fd >= 0 ? ::fstatfs(fd, &disk) : ::statfs(path.constData(), &disk)) != 0)
        return false;
    return disk.f_type != FatMagic && disk.f_type != ExFatMagic && disk.f_type != FuseMagic;
}

// 0, or -1 with errno set.
int hashEnds(int fd, qint64 size, quint64 &hash)
{
    XXH3_state_t *state = XXH3_createState();
    XXH3_64bits_reset(state);
    QByteArray buffer(EndBytes, Qt::Uninitialized);
    // The tail never overlaps the head: a photo of 100 KB has its tail read from 64 KB on, 36 KB
    // long; one of 50 KB has none.
    const qint64 tailAt = std::max(EndBytes, size - EndBytes);
    int result = 0;
    for (const auto &[offset, length] :
         {std::pair{qint64(0), std::min(EndBytes, size)}, std::pair{tailAt, std::max<qint64>(0, size - tailAt)}}) {
        const qsizetype n = length > 0 ? readAt(fd, buffer.data(), length, offset) : 0;
        if (n < 0) {
            result = -1;
            break;
        }
        XXH3_64bits_update(state, buffer.constData(), size_t(n));
    }
    hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return result;
}

} // namespace

bool PhotoFingerprint::operator==(const PhotoFingerprint &other) const
{
    return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs && inode == other.inode
        && endsHash == other.endsHash;
}

QByteArray PhotoFingerprint::text() const
{
    QByteArray line = QByteArray::number(size) + ' ' + QByteArray::number(modifiedNs);
    if (endsHash != 0 || changedNs == 0)
        return line + " h" + QByteArray::number(endsHash, 16);
    return line + " c" + QByteArray::number(changedNs) + " i" + QByteArray::number(inode);
}

bool PhotoDisks::keepChangeTime(const QByteArray &path, int fd, const struct stat &info) const
{
    // Held over the disk query too, so that threads meeting a new device together ask about it
    // once.
    const std::lock_guard lock(mutex_);
    const auto known = keep_.constFind(quint64(info.st_dev));
    if (known != keep_.constEnd())
        return *known;
    const bool keeps = keepsChangeTime(path, fd);
    keep_.insert(quint64(info.st_dev), keeps);
    return keeps;
}

bool fingerprintOf(const PhotoDisks &disks, const QByteArray &path, int fd, const struct stat &info,
                   PhotoFingerprint &fingerprint)
{
    fingerprint = PhotoFingerprint{qint64(info.st_size), nanosecondsOf(info.st_mtim), 0, 0, 0};
    if (disks.keepChangeTime(path, fd, info)) {
        fingerprint.changedNs = nanosecondsOf(info.st_ctim);
        fingerprint.inode = quint64(info.st_ino);
        return true;
    }
    // O_NONBLOCK keeps the open from waiting should the path name a pipe.
    const int opened = fd >= 0 ? fd : ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool hashed = opened >= 0 && hashEnds(opened, fingerprint.size, fingerprint.endsHash) == 0;
    if (opened >= 0 && fd < 0) {
        // Closing may change errno, which the caller reads after a failure. A descriptor passed in
        // stays open.
        const int error = errno;
        ::close(opened);
        errno = error;
    }
    return hashed;
}

} // namespace lumifolio
