#pragma once

#include "album/format/page_facts.h"
#include "album/rebuild/written_names.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>
#include <vector>

namespace lumifolio {

struct BuildContext;
struct FileSystemTraits;

// The album already in the folder, read before a rebuild writes anything: the captions and
// titles typed into its photo pages, and which of its files are pages and photo copies,
// known by the markers the build writes into every page. Nothing is guessed from names.
//
// A photo's own page is the one named after the photo copy it shows (x.htm for x.jpg); any
// other page in Pages that shows a photo is the user's (a copy kept as a backup, say): its text
// is taken only for a photo that has no page of its own, and it is never stale.
class ExistingAlbum {
public:
    // Throws BuildFailure naming a page that holds more than can be read.
    static ExistingAlbum read(BuildContext &build, const QString &albumFolder);

    // The text typed for a photo: from its own page under the name the build gives it when that
    // page shows this photo, else from a page recording the photo's path in the photos folder,
    // else, for pages from before that was recorded, from its page name. Where the album's disk
    // ignores letter case, the path recorded may differ from the photo's in case alone.
    std::optional<TypedText> textFor(const QString &source, const QString &pageName) const;

    // Files of the old album that the new one no longer has, paths relative to the album
    // folder: the pages, slide-show twins and photo copies of photos gone from the photos
    // folder, and section pages of sections gone. On a disk that ignores letter case, a file
    // the new album has under a name differing only in case is the same file, never among them.
    // The names written are asked for with the same file system; a file they may hold only
    // through a hash's chance is kept, never taken for stale (see WrittenNames).
    QStringList staleFiles(const FileSystemTraits &fileSystem, const QString &photosFolder,
                           const WrittenNames &pagesWritten, const WrittenNames &sectionPagesWritten,
                           const WrittenNames &photoCopiesWritten) const;

private:
    void addPhotoPage(const QString &name, PageFacts facts);
    // Makes the tables of pages by source and by name, once all are added.
    void indexPhotoPages();

    struct PhotoPage {
        QString pageName;
        QString twinName; // empty when the twin is missing or not one
        QString photoCopy;
        QString source; // empty on pages from before it was recorded
        TypedText text;
    };
    PhotoPage photoPage(qsizetype index) const;

    // The photos' own pages, packed: an album may have a hundred thousand. Each page's fields
    // lie one after the other in packedPages_ (packText); a page is where it
    // starts there, and whether it has its twin.
    struct PackedPage {
        qint64 at = 0;
        bool hasTwin = false;
    };
    QVector<PackedPage> photoPages_;
    QByteArray packedPages_;
    // Pages by a 64-bit hash of their source, and of their name with letter case folded, with
    // their index, sorted: pages sharing a hash are told apart by their fields themselves.
    using Keyed = std::vector<std::pair<quint64, int>>;
    Keyed bySource_;                       // the first page of a source counts
    Keyed byPageName_;                     // the last page of a name counts
    QHash<QString, TypedText> userCopies_; // by source: the user's pages, first in name order
    QStringList sectionPages_;
    bool ignoresCase_ = false; // the album's disk
};

} // namespace lumifolio
