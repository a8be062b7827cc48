#include "album/rebuild/known_contents.h"

#include "album/files/file_system_traits.h"
#include "album/rebuild/album_index.h"

#include <xxhash.h>

#include <algorithm>

namespace lumifolio {

namespace {

// The photo pages and their slide-show twins are what a rebuild reads; the other pages are few.
const QString IndexedFolder = QStringLiteral("Pages/");

} // namespace

// Size and a 64-bit hash tell a page that differs: by its size nearly always, and otherwise by
// a hash whose chance to match by accident is far below anything that counts. XXH3 rather than
// qHash, which mixes in a seed of its own for each process: the index keeps the hash from one
// build to the next.
quint64 contentHashOf(const QByteArray &bytes)
{
    return XXH3_64bits(bytes.constData(), size_t(bytes.size()));
}

KnownContents::KnownContents(const QString &albumFolder, const FileSystemTraits &fileSystem)
    : fileSystem_(&fileSystem), albumPrefix_(albumFolder + QLatin1Char('/'))
{}

QStringView KnownContents::inAlbum(const QString &path) const
{
    if (!fileSystem_ || !path.startsWith(albumPrefix_))
        return QStringView();
    return QStringView(path).sliced(albumPrefix_.size());
}

// The last build's index, once there is something to recall. What this build has learned
// already (pages read before a photo's size was first asked for) stands over it, and where the
// album's disk cannot vouch for a page's state, its pages are not taken at all.
void KnownContents::loadIndex()
{
    if (indexLoaded_)
        return;
    CopyIndex copies;
    PageIndex recorded = loadAlbumIndex(albumPrefix_.chopped(1), &photos_, &copies);
    {
        const std::lock_guard lock(copiesMutex_);
        copies.insert(copies_); // this build's copies stand over the last one's
        copies_ = std::move(copies);
    }
    if (!fileSystem_->statesShowEveryChange())
        recorded.clear();
    recorded.insertAll(pages_);
    pages_ = std::move(recorded);
    indexLoaded_ = true;
}

void KnownContents::learn(QStringView name, const FileState &state, quint64 hash, const QByteArray &packedFacts)
{
    pages_.insert(PageIndex::keyOf(name), state, hash, packedFacts, true);
    learned_ = true;
}

void KnownContents::save() const
{
    if (!fileSystem_)
        return;
    const std::lock_guard lock(copiesMutex_);
    bool allConfirmed =
        std::all_of(photos_.cbegin(), photos_.cend(), [](const IndexedPhoto &photo) { return photo.confirmed; })
        && std::all_of(copies_.cbegin(), copies_.cend(), [](const IndexedCopy &copy) { return copy.confirmed; });
    pages_.forEach([&](quint64, const PageIndex::Entry &page) { allConfirmed = allConfirmed && page.confirmed; });
    if (!learned_ && !copiesLearned_ && allConfirmed)
        return;
    // Where the disk cannot show an edit in a page's state, the next build will not use its
    // pages; the copies' photos lie on a disk of their own.
    if (fileSystem_->statesShowEveryChange())
        saveAlbumIndex(albumPrefix_.chopped(1), pages_, photos_, copies_);
    else
        saveAlbumIndex(albumPrefix_.chopped(1), PageIndex(), photos_, copies_);
}

std::optional<PhotoFingerprint> KnownContents::copyMadeFrom(const QString &path) const
{
    const std::lock_guard lock(copiesMutex_);
    const auto found = copies_.constFind(photoKeyOf(path));
    if (found == copies_.constEnd())
        return std::nullopt;
    return found->madeFrom;
}

void KnownContents::rememberCopy(const QString &path, const PhotoFingerprint &photo) const
{
    if (!fileSystem_)
        return;
    const std::lock_guard lock(copiesMutex_);
    IndexedCopy &copy = copies_[photoKeyOf(path)];
    copiesLearned_ = copiesLearned_ || copy.madeFrom != photo;
    copy = IndexedCopy{photo, true};
}

std::optional<PageFacts> KnownContents::recalledFacts(const QString &path, const FileState &state)
{
    const QStringView name = inAlbum(path);
    // Where a file's state can stay the same through an edit (coarse times that can be set
    // back), the index cannot vouch for a page: it is read.
    if (name.isNull() || !fileSystem_->statesShowEveryChange())
        return std::nullopt;
    loadIndex();
    PageIndex::Entry *found = pages_.find(PageIndex::keyOf(name));
    if (!found || !sameState(found->state, state, *fileSystem_))
        return std::nullopt;
    found->confirmed = true;
    const QByteArrayView facts = pages_.factsOf(*found);
    return unpackFacts(QByteArray::fromRawData(facts.data(), facts.size()));
}

void KnownContents::rememberPage(const QString &path, const FileState &state, const QByteArray &bytes,
                                 const PageFacts &facts)
{
    rememberPage(path, state, contentHashOf(bytes), packFacts(facts));
}

void KnownContents::rememberPage(const QString &path, const FileState &state, quint64 hash,
                                 const QByteArray &packedFacts)
{
    const QStringView name = inAlbum(path);
    if (name.startsWith(IndexedFolder))
        learn(name, state, hash, packedFacts);
}

std::optional<PhotoHead> KnownContents::recalledHead(const QString &photoPath, const FileState &state)
{
    if (!fileSystem_)
        return std::nullopt;
    loadIndex();
    const auto found = photos_.find(photoKeyOf(photoPath));
    if (found == photos_.end() || found->state != state)
        return std::nullopt;
    found->confirmed = true;
    return found->head;
}

void KnownContents::rememberHead(const QString &photoPath, const FileState &state, const PhotoHead &head)
{
    if (!fileSystem_)
        return;
    photos_.insert(photoKeyOf(photoPath), IndexedPhoto{state, head, true});
    learned_ = true;
}

void KnownContents::noteEmptyFolder(const QString &folder)
{
    if (fileSystem_)
        emptyFolders_ << folder + QLatin1Char('/');
}

bool KnownContents::knownAbsentAtStart(const QString &path) const
{
    if (!fileSystem_)
        return false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && emptyFolders_.contains(path.left(slash + 1));
}

void KnownContents::allPagesSeen()
{
    allPagesSeen_ = true;
}

std::optional<OutputRecord> KnownContents::recordOfPage(const QString &path, bool &seenMissing) const
{
    seenMissing = false;
    const QStringView name = inAlbum(path);
    if (name.isNull())
        return std::nullopt;
    const PageIndex::Entry *found = std::as_const(pages_).find(PageIndex::keyOf(name));
    if (!found || !found->confirmed) {
        seenMissing = allPagesSeen_ && name.startsWith(IndexedFolder);
        return std::nullopt;
    }
    return pageRecord(found->state.size, found->hash, found->state);
}

} // namespace lumifolio
