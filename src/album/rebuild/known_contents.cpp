#include "album/rebuild/known_contents.h"

#include "album/files/album_handles.h"
#include "album/rebuild/album_index.h"

#include <xxhash.h>

#include <algorithm>

namespace lumifolio {

namespace {

// The photo pages and their slide-show twins are what a rebuild reads; the other pages are few.
const QString IndexedFolder = QStringLiteral("Pages/");

struct Known {
    QString albumPrefix;      // the album folder and "/"
    bool indexLoaded = false; // only once there is something to recall
    PageIndex pages;          // what the last build recorded, then what this build learns
    PhotoIndex photos;        // the same of the photos' sizes
    bool learned = false;     // whether anything is known that the index does not hold
    bool allPagesSeen = false;
    QStringList emptyFolders; // each with "/" at the end
};

Known *known = nullptr;

// The path inside the album; null outside it or outside any scope.
QString inAlbum(const QString &path)
{
    if (!known || !path.startsWith(known->albumPrefix))
        return QString();
    return path.mid(known->albumPrefix.size());
}

// Size and a 64-bit hash tell a page that differs: by its size nearly always, and otherwise by
// a hash whose chance to match by accident is far below anything that counts. XXH3 rather than
// qHash, which mixes in a seed of its own for each process: the index keeps the hash from one
// build to the next.
quint64 hashOf(const QByteArray &bytes)
{
    return XXH3_64bits(bytes.constData(), size_t(bytes.size()));
}

// The last build's index, once there is something to recall. What this build has learned
// already (pages read before a photo's size was first asked for) stands over it, and where the
// album's disk cannot vouch for a page's state, its pages are not taken at all.
void loadIndex()
{
    if (known->indexLoaded)
        return;
    PageIndex recorded = loadAlbumIndex(known->albumPrefix.chopped(1), &known->photos);
    if (!albumFileSystem().statesShowEveryChange())
        recorded.clear();
    for (auto page = known->pages.cbegin(); page != known->pages.cend(); ++page)
        recorded.insert(page.key(), page.value());
    known->pages = std::move(recorded);
    known->indexLoaded = true;
}

void learn(const QString &name, const FileState &state, const QByteArray &bytes, const PageFacts &facts)
{
    known->pages.insert(name, IndexedPage{state, hashOf(bytes), packFacts(facts), true});
    known->learned = true;
}

} // namespace

KnownContentsScope::KnownContentsScope(const QString &albumFolder)
{
    known = new Known{albumFolder + QLatin1Char('/'), false, {}, {}, false, false, {}};
}

KnownContentsScope::~KnownContentsScope()
{
    delete known;
    known = nullptr;
}

void KnownContentsScope::save() const
{
    const bool allConfirmed =
        std::all_of(known->pages.cbegin(), known->pages.cend(), [](const IndexedPage &page) { return page.confirmed; })
        && std::all_of(known->photos.cbegin(), known->photos.cend(),
                       [](const IndexedPhoto &photo) { return photo.confirmed; });
    // Where the disk cannot show an edit in a page's state, the next build will not use it.
    if ((known->learned || !allConfirmed) && albumFileSystem().statesShowEveryChange())
        saveAlbumIndex(known->albumPrefix.chopped(1), known->pages, known->photos);
}

std::optional<PageFacts> recalledFacts(const QString &path, const FileState &state)
{
    const QString name = inAlbum(path);
    // Where a file's state can stay the same through an edit (coarse times that can be set
    // back), the index cannot vouch for a page: it is read.
    if (name.isNull() || !albumFileSystem().statesShowEveryChange())
        return std::nullopt;
    loadIndex();
    const auto found = known->pages.find(name);
    if (found == known->pages.end() || found->state != state)
        return std::nullopt;
    found->confirmed = true;
    return unpackFacts(found->facts);
}

void rememberPage(const QString &path, const FileState &state, const QByteArray &bytes, const PageFacts &facts)
{
    const QString name = inAlbum(path);
    if (name.startsWith(IndexedFolder))
        learn(name, state, bytes, facts);
}

std::optional<QSize> recalledShownSize(const QString &photoPath, const FileState &state)
{
    if (!known)
        return std::nullopt;
    loadIndex();
    const auto found = known->photos.find(photoPath);
    if (found == known->photos.end() || found->state != state)
        return std::nullopt;
    found->confirmed = true;
    return found->shown;
}

void rememberShownSize(const QString &photoPath, const FileState &state, QSize shown)
{
    if (!known)
        return;
    known->photos.insert(photoPath, IndexedPhoto{state, shown, true});
    known->learned = true;
}

void noteEmptyFolder(const QString &folder)
{
    if (known)
        known->emptyFolders << folder + QLatin1Char('/');
}

bool knownAbsentAtStart(const QString &path)
{
    if (!known)
        return false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && known->emptyFolders.contains(path.left(slash + 1));
}

void allPagesSeen()
{
    if (known)
        known->allPagesSeen = true;
}

std::optional<bool> knownToHold(const QString &path, const QByteArray &bytes)
{
    const QString name = inAlbum(path);
    if (name.isNull())
        return std::nullopt;
    const auto found = known->pages.constFind(name);
    if (found == known->pages.constEnd() || !found->confirmed) {
        if (known->allPagesSeen && name.startsWith(IndexedFolder))
            return false;
        return std::nullopt;
    }
    return found->state.size == bytes.size() && found->hash == hashOf(bytes);
}

} // namespace lumifolio
