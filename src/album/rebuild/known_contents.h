#pragma once

#include "album/files/file_state.h"
#include "album/format/page_facts.h"
#include "album/rebuild/album_index.h"
#include "album/rebuild/current_outputs.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <mutex>
#include <optional>

namespace lumifolio {

struct FileSystemTraits;

// The hash a page's content is known by: 64 bits of XXH3, the same in every build.
quint64 contentHashOf(const QByteArray &bytes);

// What the pages of the album hold, known without reading them again: a rebuild reads every
// old photo page for its captions, and need not read it again to see whether its new text is
// the same; the last build's index tells what a page still in the same state holds, so that
// it need not be read at all. Known for one build of one album; outside a build, nothing is.
class KnownContents {
public:
    KnownContents() = default;
    // The album's file system says whether a page's state can vouch for its content; the
    // build learns it once the album's folders are open.
    KnownContents(const QString &albumFolder, const FileSystemTraits &fileSystem);
    KnownContents(const KnownContents &) = delete;
    KnownContents &operator=(const KnownContents &) = delete;

    // Keeps what is known now of the photo pages for the next build.
    void save() const;

    // What the last build recorded of the page at the path, when its file is still in the state
    // it was then (the state given, just taken); its content counts as known from then on.
    std::optional<PageFacts> recalledFacts(const QString &path, const FileState &state);

    // Remembers the whole content of a page just read or written, and the state of its file then.
    void rememberPage(const QString &path, const FileState &state, const QByteArray &bytes, const PageFacts &facts);
    // The same, for a page whose hash and packed facts were worked out where it was composed.
    void rememberPage(const QString &path, const FileState &state, quint64 hash, const QByteArray &packedFacts);

    // What the last build read of a photo's header, when the photo's file is still in the state
    // given (just taken); what is read now, to be remembered for the next build.
    std::optional<PhotoHead> recalledHead(const QString &photoPath, const FileState &state);
    void rememberHead(const QString &photoPath, const FileState &state, const PhotoHead &head);

    // Reads the last build's index, if it has not been read yet. The build does so before its
    // first copy: the copies' records below are read on the thread that copies the photos.
    void loadIndex();

    // The fingerprint of the photo that the copy at the path was made from, as the last build
    // recorded it; and the one it is made from now, or found current with. Safe on any thread.
    std::optional<PhotoFingerprint> copyMadeFrom(const QString &path) const;
    void rememberCopy(const QString &path, const PhotoFingerprint &photo) const;

    // Tells that every page in the album's Pages folder has been read or recalled: a page not
    // known since was not there, or was none of ours, and does not hold what a build writes.
    void allPagesSeen();

    // Tells that the folder of the album held no file when the build began: its files are new.
    void noteEmptyFolder(const QString &folder);
    // Whether the file is in a folder that held none when the build began, and so was not there
    // unless this build or someone else made it since.
    bool knownAbsentAtStart(const QString &path) const;

    // The record of the page at the path that this build vouches for: the page found in the
    // state the last build recorded, or read or written since. Empty when there is none; then
    // seenMissing tells that the page was not there (allPagesSeen).
    std::optional<OutputRecord> recordOfPage(const QString &path, bool &seenMissing) const;

private:
    // The path inside the album; null outside it or outside any build.
    QStringView inAlbum(const QString &path) const;
    void learn(QStringView name, const FileState &state, quint64 hash, const QByteArray &packedFacts);

    const FileSystemTraits *fileSystem_ = nullptr; // none outside a build
    QString albumPrefix_;                          // the album folder and "/"
    bool indexLoaded_ = false;                     // only once there is something to recall
    PageIndex pages_;                              // what the last build recorded, then what this build learns
    PhotoIndex photos_;                            // the same of the photos' sizes
    mutable std::mutex copiesMutex_;               // std::mutex, which ThreadSanitizer sees
    mutable CopyIndex copies_;                     // the same of the photos that copies were made from
    mutable bool copiesLearned_ = false;
    bool learned_ = false; // whether anything is known that the index does not hold
    bool allPagesSeen_ = false;
    QStringList emptyFolders_; // each with "/" at the end
};

} // namespace lumifolio
