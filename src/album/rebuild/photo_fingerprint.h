#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

#include <mutex>

struct stat;

namespace lumifolio {

// What tells that a photo of the tree is still the one a copy was made of. Size and
// modification time alone do not: a tool that fixes a rotation in place (exiftool -P) keeps
// both. Where the photo's disk keeps a change time of its own, that time and the inode tell
// any later change; where it does not (FAT, exFAT, anything through FUSE, whose inode numbers
// need not last either), a hash of the photo's first and last 64 KB does instead.
struct PhotoFingerprint {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // 0 where the disk keeps no change time
    quint64 inode = 0;    // likewise
    quint64 endsHash = 0; // only where the disk keeps no change time

    bool operator==(const PhotoFingerprint &other) const;
    bool operator!=(const PhotoFingerprint &other) const { return !(*this == other); }

    // As a copy's record holds it: a line of ASCII.
    QByteArray text() const;
};

// Which of the disks the photos lie on keep a change time, each learned once in a build.
// Safe on any thread.
class PhotoDisks {
public:
    // Of the disk of the file at the path, open as fd (or -1), in the state given.
    bool keepChangeTime(const QByteArray &path, int fd, const struct stat &info) const;

private:
    mutable std::mutex mutex_;
    mutable QHash<quint64, bool> keep_; // by device
};

// The fingerprint of the photo at the path, open as fd (or -1: opened here when its ends are
// to be read), whose state is info; false with errno set when its ends cannot be read.
bool fingerprintOf(const PhotoDisks &disks, const QByteArray &path, int fd, const struct stat &info,
                   PhotoFingerprint &fingerprint);

} // namespace lumifolio
