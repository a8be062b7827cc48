#pragma once

#include <QString>

namespace lumifolio {

// Held by a build for as long as it writes into an album folder, so that a second build into
// the same folder (another window, the command line) is refused instead of interleaving
// its pages with the first. The system releases it when the process ends, however it ends.
class AlbumLock {
public:
    explicit AlbumLock(const QString &albumFolder);
    ~AlbumLock();
    AlbumLock(const AlbumLock &) = delete;
    AlbumLock &operator=(const AlbumLock &) = delete;

    // False when another build holds the folder.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace lumifolio
