#pragma once

#include "album/files/file_state.h"
#include "album/format/page_facts.h"
#include "album/rebuild/photo_fingerprint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace lumifolio {

// A page of the album as a build left it: its file's state then, the hash of its content,
// and what the build reads from it (packed: an album may have a hundred thousand pages).
struct IndexedPage {
    FileState state;
    quint64 hash = 0;
    QByteArray facts;       // packFacts
    bool confirmed = false; // not kept: whether this build found the page so, or made it so
};

// Pages by their path relative to the album folder ("Pages/x.htm"), held compactly: an album of
// a hundred thousand photos has twice as many pages. A page is found by a 64-bit hash of its
// path, not by the path, and all the pages' packed facts lie in one block. Two of an album's
// paths sharing such a hash is as far below anything that counts as two contents sharing their
// hash, which the index relies on already; and even then an entry recalls facts only while the
// page's file is in the state it records (device, inode, size and times), which no other file is.
class PageIndex {
public:
    struct Entry {
        FileState state;
        quint64 hash = 0;   // of the content
        qint64 factsAt = 0; // in the block of facts
        quint32 factsSize = 0;
        bool confirmed = false;
    };

    PageIndex() = default;
    PageIndex(std::initializer_list<std::pair<QString, IndexedPage>> pages);

    // The key of a path: XXH3 of its UTF-16, the same in every build.
    static quint64 keyOf(QStringView name);

    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    void reserve(qsizetype pages) { entries_.reserve(pages); }
    void clear();

    bool contains(const QString &name) const { return entries_.contains(keyOf(name)); }
    // The page at the path; a default one when there is none.
    IndexedPage value(const QString &name) const;
    void insert(const QString &name, const IndexedPage &page);

    // By key, for those that hold many.
    Entry *find(quint64 key);
    const Entry *find(quint64 key) const;
    void insert(quint64 key, const FileState &state, quint64 hash, QByteArrayView facts, bool confirmed);
    QByteArrayView factsOf(const Entry &entry) const;
    // Every page of the other index, standing over those of this one.
    void insertAll(const PageIndex &other);

    template <typename F> void forEach(F &&f) const // f(quint64 key, const Entry &entry)
    {
        for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry)
            f(entry.key(), entry.value());
    }

private:
    qint64 storeFacts(QByteArrayView facts);

    QHash<quint64, Entry> entries_;
    QByteArray facts_;                     // every entry's facts, one after the other
    QHash<QByteArray, qint64> shortFacts_; // facts of a few bytes (a slide-show page's kind alone), stored once
};

// What a build reads of a photo's header: the size it shows at, and whether it tells where it
// was taken.
struct PhotoHead {
    QSize shown;
    bool carriesLocation = false;
};

// A photo of the tree as a build read its header: its file's state then and its head, so that
// a rebuild need not read thousands of headers again.
struct IndexedPhoto {
    FileState state;
    PhotoHead head;
    bool confirmed = false; // not kept: whether this build met the photo so
};

// Photos by a 64-bit hash of their full path (photoKeyOf): as with pages, an entry counts only
// while the photo's file is in the state it records.
using PhotoIndex = QHash<quint64, IndexedPhoto>;
quint64 photoKeyOf(QStringView path);

// A copy of a photo in the album (Photos/, Originals/) and the fingerprint of the photo it was
// made from, by a 64-bit hash of the copy's full path (photoKeyOf).
struct IndexedCopy {
    PhotoFingerprint madeFrom;
    bool confirmed = false; // not kept: whether this build made the copy or found it current
};
using CopyIndex = QHash<quint64, IndexedCopy>;

// What the last build recorded of an album's pages, so that the next build need not read
// a page whose file is still in the same state. Kept in the user's cache folder, never in the
// album: the album holds only what the user burns. It only saves reading, so nothing about it
// can fail a build: an index that is missing, unreadable or from another version is empty.
// The photos' sizes go to photos, and the copies' photos to copies, when given.
PageIndex loadAlbumIndex(const QString &albumFolder, PhotoIndex *photos = nullptr, CopyIndex *copies = nullptr);

// How long before a save a page must have been written for the index to keep it: longer than
// the file system's time step, since a change within the same step would leave its state as
// it was. Pages are indexed only on disks that keep times to the microsecond or finer.
constexpr int IndexSettleMilliseconds = 50;

// Keeps the confirmed pages, but not those written less than IndexSettleMilliseconds before,
// and the confirmed photos, but not those written less than PhotoSettleMilliseconds before: a
// photo may lie on a card whose times keep whole seconds, whatever disk the album is on. The
// confirmed copies are kept unless their photo changed less than IndexSettleMilliseconds
// before, by its change time.
// The cache keeps the indexes of the albums built last, up to IndexesKept.
constexpr int PhotoSettleMilliseconds = 2100;
constexpr int IndexesKept = 100;
void saveAlbumIndex(const QString &albumFolder, const PageIndex &pages, const PhotoIndex &photos = {},
                    const CopyIndex &copies = {});

} // namespace lumifolio
