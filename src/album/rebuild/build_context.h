#pragma once

#include "album/files/album_handles.h"
#include "album/files/file_system_traits.h"
#include "album/files/write_mode.h"
#include "album/rebuild/known_contents.h"
#include "album/rebuild/photo_fingerprint.h"

#include <QString>
#include <QThreadPool>

namespace lumifolio {

// What one build of one album holds for its length: how it writes, the album's folders it
// opened, and what it knows of the album's pages. The driver makes it and passes it down to
// whatever reads or writes the album. A context made without an album is no build at all (a
// preview's page): files are reached by their path, compared before they are written, and
// nothing is known of them.
struct BuildContext {
    BuildContext() = default;
    BuildContext(const QString &albumFolder, WriteMode mode) : writeMode(mode), known(albumFolder, fileSystem) {}
    BuildContext(const BuildContext &) = delete;
    BuildContext &operator=(const BuildContext &) = delete;

    bool writesEverything() const { return writeMode == WriteMode::Everything; }

    WriteMode writeMode = WriteMode::ChangedOnly;
    AlbumHandles handles; // open once the build has checked the request
    // What the album's disk keeps of its files, learned once the handles are open; a file
    // system's finest until then.
    FileSystemTraits fileSystem;
    KnownContents known;
    PhotoDisks photoDisks; // what the disks of the photos keep, as the copies ask
    // The threads the build's work runs on besides its own, as many as there are cores. Last,
    // so that its work is done before the rest goes; mutable, for it is no state of the build.
    mutable QThreadPool pool;
};

} // namespace lumifolio
