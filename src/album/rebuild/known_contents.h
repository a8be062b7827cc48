#pragma once

#include "album/files/file_state.h"
#include "album/format/page_facts.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace lumifolio {

// What the pages of the album hold, known without reading them again: a rebuild reads every
// old photo page for its captions, and need not read it again to see whether its new text is
// the same; the last build's index tells what a page still in the same state holds, so that
// it need not be read at all. Known only inside a scope, for one build of one album.
class KnownContentsScope {
public:
    explicit KnownContentsScope(const QString &albumFolder);
    ~KnownContentsScope();
    KnownContentsScope(const KnownContentsScope &) = delete;
    KnownContentsScope &operator=(const KnownContentsScope &) = delete;

    // Keeps what is known now of the photo pages for the next build.
    void save() const;
};

// What the last build recorded of the page at the path, when its file is still in the state it
// was then (the state given, just taken); its content counts as known from then on.
std::optional<PageFacts> recalledFacts(const QString &path, const FileState &state);

// Remembers the whole content of a page just read or written, and the state of its file then.
void rememberPage(const QString &path, const FileState &state, const QByteArray &bytes, const PageFacts &facts);

// The size a photo of the tree shows at, as the last build read it from the photo's header,
// when the photo's file is still in the state given (just taken); the size read now, to be
// remembered for the next build.
std::optional<QSize> recalledShownSize(const QString &photoPath, const FileState &state);
void rememberShownSize(const QString &photoPath, const FileState &state, QSize shown);

// Tells that every page in the album's Pages folder has been read or recalled: a page not
// known since was not there, or was none of ours, and does not hold what a build writes.
void allPagesSeen();

// Tells that the folder of the album held no file when the build began: its files are new.
void noteEmptyFolder(const QString &folder);
// Whether the file is in a folder that held none when the build began, and so was not there
// unless this build or someone else made it since.
bool knownAbsentAtStart(const QString &path);

// Whether the file holds exactly these bytes; empty when its content is not known.
std::optional<bool> knownToHold(const QString &path, const QByteArray &bytes);

} // namespace lumifolio
