#pragma once

#include <QtGlobal>

namespace lumifolio {

// What the file system an album is on can tell of its files. Albums are often made on exFAT or
// FAT (memory cards, USB disks), which ignore letter case in names and keep a file's times only
// to 10 ms or 2 s, with no change time of their own; through FUSE times step by whole seconds.
struct FileSystemTraits {
    bool ignoresCase = false;
    qint64 timeStepNs = 1; // the finest difference in modification times that it keeps
    // Whether it keeps a change time that anything done to a file moves on, apart from the
    // modification time that programs can set back.
    bool keepsChangeTime = true;

    // Whether a file's state (size, times, inode) shows any change to its content: what an
    // index of pages must rely on to leave a page unread.
    bool statesShowEveryChange() const { return timeStepNs <= 1000 && keepsChangeTime; }
    // Whether two modification times, one of them as this file system kept it, are the same.
    bool sameTime(qint64 keptNs, qint64 givenNs) const;
};

// Learns the traits of the file system of the open folder with a small file it makes and
// removes there. What cannot be learned is taken as the careful answer.
FileSystemTraits learnFileSystem(int folder);

} // namespace lumifolio
