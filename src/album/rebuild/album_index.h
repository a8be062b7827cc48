#pragma once

#include "album/files/file_state.h"
#include "album/format/page_facts.h"

#include <QHash>
#include <QSize>
#include <QString>

namespace lumifolio {

// A page of the album as a build left it: its file's state then, the hash of its content,
// and what the build reads from it (packed: an album may have a hundred thousand pages).
struct IndexedPage {
    FileState state;
    quint64 hash = 0;
    QByteArray facts;       // packFacts
    bool confirmed = false; // not kept: whether this build found the page so, or made it so
};

// Pages by their path relative to the album folder ("Pages/x.htm").
using PageIndex = QHash<QString, IndexedPage>;

// A photo of the tree as a build read its header: its file's state then and the size it shows
// at, so that a rebuild need not read thousands of headers again.
struct IndexedPhoto {
    FileState state;
    QSize shown;
    bool confirmed = false; // not kept: whether this build met the photo so
};

// Photos by their full path.
using PhotoIndex = QHash<QString, IndexedPhoto>;

// What the last build of an album recorded of its pages, so that the next build need not read
// a page whose file is still in the same state. Kept in the user's cache folder, never in the
// album: the album holds only what the user burns. It only saves reading, so nothing about it
// can fail a build: an index that is missing, unreadable or from another version is empty.
// The photos' sizes go to photos, when given.
PageIndex loadAlbumIndex(const QString &albumFolder, PhotoIndex *photos = nullptr);

// How long before a save a page must have been written for the index to keep it: longer than
// the file system's time step, since a change within the same step would leave its state as
// it was (2.1 s on FAT, whose step is 2 s).
constexpr int IndexSettleMilliseconds = 50;

// Keeps the confirmed pages, but not those written less than IndexSettleMilliseconds before,
// and the confirmed photos, but not those written less than PhotoSettleMilliseconds before: a
// photo may lie on a card whose times keep whole seconds, whatever disk the album is on.
// The cache keeps the indexes of the albums built last, up to IndexesKept.
constexpr int PhotoSettleMilliseconds = 2100;
constexpr int IndexesKept = 100;
void saveAlbumIndex(const QString &albumFolder, const PageIndex &pages, const PhotoIndex &photos = {});

} // namespace lumifolio
