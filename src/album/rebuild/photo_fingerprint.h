#pragma once

#include <QByteArray>
#include <QtGlobal>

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

// The fingerprint of the photo open as fd, whose state is info; false with errno set when its
// ends cannot be read.
bool fingerprintOf(int fd, const struct stat &info, PhotoFingerprint &fingerprint);

} // namespace lumifolio
