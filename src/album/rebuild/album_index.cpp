#include "album/rebuild/album_index.h"

#include "album/files/file_state.h"
#include "album/rebuild/text_key.h"
#include "model/regular_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <time.h>

namespace lumifolio {

namespace {

constexpr quint32 Magic = 0x4c46494e; // "LFIN"
constexpr quint32 Version = 8;        // 6: facts packed with packText; 7: copies' photos; 8: photos' locations
constexpr quint32 MostReserved = 1u << 20;
// What is read or written at a time: the index is streamed, never held whole.
constexpr qsizetype BufferSize = 64 * 1024;
// Facts of no more than this many bytes are kept once for all the pages that have them.
constexpr qsizetype ShortFacts = 24;

// The header names the album, so that an index is never taken for another album's.
QByteArray headerOf(const QString &albumFolder)
{
    return QDir::cleanPath(QDir(albumFolder).absolutePath()).toUtf8();
}

QString indexFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lumifolio/albums");
}

QString indexPathOf(const QString &albumFolder)
{
    const QByteArray key = QCryptographicHash::hash(headerOf(albumFolder), QCryptographicHash::Sha1).toHex();
    return indexFolder() + QLatin1Char('/') + QString::fromLatin1(key);
}

// Albums come and go (a test run makes hundreds): the oldest indexes beyond the number kept go.
void pruneIndexes()
{
    const QFileInfoList indexes = QDir(indexFolder()).entryInfoList(QDir::Files, QDir::Time);
    for (qsizetype i = IndexesKept; i < indexes.size(); ++i)
        QFile::remove(indexes.at(i).filePath());
}

// The index file, written through a buffer and ended with a hash of all it holds before: a
// damaged index, read as if whole, could hand a page another caption. Numbers are in the
// machine's own order: the index never leaves the machine's cache.
class IndexWriter {
public:
    explicit IndexWriter(QFile &file) : file_(file), check_(XXH3_createState())
    {
        XXH3_64bits_reset(check_);
        buffer_.reserve(BufferSize);
    }
    ~IndexWriter() { XXH3_freeState(check_); }
    IndexWriter(const IndexWriter &) = delete;
    IndexWriter &operator=(const IndexWriter &) = delete;

    void bytes(const void *data, qsizetype size)
    {
        XXH3_64bits_update(check_, data, size_t(size));
        buffer_.append(static_cast<const char *>(data), size);
        if (buffer_.size() >= BufferSize)
            flush();
    }
    template <typename T> void number(T value) { bytes(&value, sizeof value); }
    void block(QByteArrayView data)
    {
        number(quint32(data.size()));
        bytes(data.data(), data.size());
    }
    void state(const FileState &s)
    {
        number(s.device);
        number(s.inode);
        number(s.size);
        number(s.modifiedNs);
        number(s.changedNs);
    }
    void fingerprint(const PhotoFingerprint &f)
    {
        number(f.size);
        number(f.modifiedNs);
        number(f.changedNs);
        number(f.inode);
        number(f.endsHash);
    }
    // The check, and whether everything reached the file.
    bool finish()
    {
        const quint64 check = XXH3_64bits_digest(check_);
        buffer_.append(reinterpret_cast<const char *>(&check), sizeof check);
        flush();
        return ok_ && file_.flush();
    }

private:
    void flush()
    {
        ok_ = ok_ && file_.write(buffer_) == buffer_.size();
        buffer_.clear();
    }

    QFile &file_;
    XXH3_state_t *check_;
    QByteArray buffer_;
    bool ok_ = true;
};

// Reads what IndexWriter wrote, a buffer at a time, and checks it against its end.
class IndexReader {
public:
    explicit IndexReader(QFile &file) : file_(file), check_(XXH3_createState())
    {
        XXH3_64bits_reset(check_);
        const qint64 size = file.size();
        left_ = size - qint64(sizeof(quint64));
        ok_ = left_ >= 0;
    }
    ~IndexReader() { XXH3_freeState(check_); }
    IndexReader(const IndexReader &) = delete;
    IndexReader &operator=(const IndexReader &) = delete;

    bool ok() const { return ok_; }
    // Whether the bytes to read before the check are at least this many.
    bool holds(qint64 size) const { return ok_ && size <= left_ + (buffer_.size() - at_); }

    void bytes(void *into, qsizetype size)
    {
        char *out = static_cast<char *>(into);
        while (size > 0 && ok_) {
            if (at_ == buffer_.size() && !refill())
                break;
            const qsizetype n = std::min(size, buffer_.size() - at_);
            std::memcpy(out, buffer_.constData() + at_, size_t(n));
            at_ += n;
            out += n;
            size -= n;
        }
    }
    template <typename T> T number()
    {
        T value{};
        bytes(&value, sizeof value);
        return value;
    }
    // A block of the length before it; empty and not ok when longer than what is left.
    QByteArray block()
    {
        const quint32 size = number<quint32>();
        if (!holds(size)) {
            ok_ = false;
            return {};
        }
        QByteArray data(qsizetype(size), Qt::Uninitialized);
        bytes(data.data(), data.size());
        return data;
    }
    FileState state()
    {
        FileState s;
        s.device = number<quint64>();
        s.inode = number<quint64>();
        s.size = number<qint64>();
        s.modifiedNs = number<qint64>();
        s.changedNs = number<qint64>();
        return s;
    }
    PhotoFingerprint fingerprint()
    {
        PhotoFingerprint f;
        f.size = number<qint64>();
        f.modifiedNs = number<qint64>();
        f.changedNs = number<qint64>();
        f.inode = number<quint64>();
        f.endsHash = number<quint64>();
        return f;
    }
    // Whether all was read, up to the check, and the check matches.
    bool finish()
    {
        if (!ok_ || at_ != buffer_.size() || left_ != 0)
            return false;
        quint64 check = 0;
        return file_.read(reinterpret_cast<char *>(&check), sizeof check) == qint64(sizeof check)
            && check == XXH3_64bits_digest(check_);
    }

private:
    bool refill()
    {
        const qint64 size = std::min<qint64>(BufferSize, left_);
        buffer_.resize(qsizetype(size));
        at_ = 0;
        if (size <= 0 || file_.read(buffer_.data(), size) != size) {
            ok_ = false;
            buffer_.clear();
            return false;
        }
        left_ -= size;
        XXH3_64bits_update(check_, buffer_.constData(), size_t(size));
        return true;
    }

    QFile &file_;
    XXH3_state_t *check_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 left_ = 0; // in the file, before the check
    bool ok_ = true;
};

qint64 nowNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanosecondsOf(now);
}

} // namespace

// The pages' facts, in one block: each entry's facts at its place in it. Facts that an entry
// takes over as they were keep their place (a page written again with the same caption), so
// that the block grows only by what is new.
qint64 PageIndex::storeFacts(QByteArrayView facts)
{
    if (facts.size() <= ShortFacts) {
        const QByteArray key = facts.toByteArray();
        const auto found = shortFacts_.constFind(key);
        if (found != shortFacts_.constEnd())
            return *found;
        shortFacts_.insert(key, facts_.size());
    }
    const qint64 at = facts_.size();
    facts_.append(facts);
    return at;
}

PageIndex::PageIndex(std::initializer_list<std::pair<QString, IndexedPage>> pages)
{
    for (const auto &[name, page] : pages)
        insert(name, page);
}

quint64 PageIndex::keyOf(QStringView name)
{
    return textKeyOf(name);
}

void PageIndex::clear()
{
    entries_.clear();
    facts_.clear();
    shortFacts_.clear();
}

IndexedPage PageIndex::value(const QString &name) const
{
    const Entry *entry = find(keyOf(name));
    if (!entry)
        return {};
    return {entry->state, entry->hash, factsOf(*entry).toByteArray(), entry->confirmed};
}

void PageIndex::insert(const QString &name, const IndexedPage &page)
{
    insert(keyOf(name), page.state, page.hash, page.facts, page.confirmed);
}

PageIndex::Entry *PageIndex::find(quint64 key)
{
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &*found;
}

const PageIndex::Entry *PageIndex::find(quint64 key) const
{
    const auto found = entries_.constFind(key);
    return found == entries_.constEnd() ? nullptr : &*found;
}

void PageIndex::insert(quint64 key, const FileState &state, quint64 hash, QByteArrayView facts, bool confirmed)
{
    Entry &entry = entries_[key];
    if (entry.factsSize != quint32(facts.size()) || factsOf(entry) != facts)
        entry.factsAt = storeFacts(facts);
    entry.factsSize = quint32(facts.size());
    entry.state = state;
    entry.hash = hash;
    entry.confirmed = confirmed;
}

QByteArrayView PageIndex::factsOf(const Entry &entry) const
{
    return QByteArrayView(facts_.constData() + entry.factsAt, entry.factsSize);
}

void PageIndex::insertAll(const PageIndex &other)
{
    other.forEach([&](quint64 key, const Entry &entry) {
        insert(key, entry.state, entry.hash, other.factsOf(entry), entry.confirmed);
    });
}

quint64 photoKeyOf(QStringView path)
{
    return textKeyOf(path);
}

PageIndex loadAlbumIndex(const QString &albumFolder, PhotoIndex *photos, CopyIndex *copies)
{
    QFile file(indexPathOf(albumFolder));
    if (!openRegularFile(file))
        return {};
    IndexReader in(file);
    const quint32 magic = in.number<quint32>(), version = in.number<quint32>();
    if (!in.ok() || magic != Magic || version != Version || in.block() != headerOf(albumFolder))
        return {};
    // Each entry holds at least its fixed part: a damaged count must not ask for gigabytes.
    constexpr qint64 PageBytes = 7 * 8 + 4, PhotoBytes = 6 * 8 + 3 * 4, CopyBytes = 6 * 8;
    quint32 count = in.number<quint32>();
    if (!in.holds(qint64(count) * PageBytes))
        return {};
    PageIndex pages;
    pages.reserve(qsizetype(std::min(count, MostReserved)));
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const quint64 key = in.number<quint64>();
        const FileState state = in.state();
        const quint64 hash = in.number<quint64>();
        const QByteArray facts = in.block();
        if (in.ok())
            pages.insert(key, state, hash, facts, false);
    }
    count = in.number<quint32>();
    if (!in.holds(qint64(count) * PhotoBytes))
        return {};
    PhotoIndex photosRead;
    photosRead.reserve(qsizetype(std::min(count, MostReserved)));
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const quint64 key = in.number<quint64>();
        IndexedPhoto photo;
        photo.state = in.state();
        const qint32 width = in.number<qint32>(), height = in.number<qint32>();
        photo.head = {QSize(width, height), in.number<qint32>() != 0};
        if (in.ok())
            photosRead.insert(key, photo);
    }
    count = in.number<quint32>();
    if (!in.holds(qint64(count) * CopyBytes))
        return {};
    CopyIndex copiesRead;
    copiesRead.reserve(qsizetype(std::min(count, MostReserved)));
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const quint64 key = in.number<quint64>();
        IndexedCopy copy;
        copy.madeFrom = in.fingerprint();
        if (in.ok())
            copiesRead.insert(key, copy);
    }
    if (!in.finish())
        return {};
    if (photos)
        *photos = std::move(photosRead);
    if (copies)
        *copies = std::move(copiesRead);
    return pages;
}

void saveAlbumIndex(const QString &albumFolder, const PageIndex &pages, const PhotoIndex &photos,
                    const CopyIndex &copies)
{
    const qint64 now = nowNs();
    const auto settledBefore = [](const FileState &state, qint64 time) {
        return state.modifiedNs < time && state.changedNs < time;
    };
    // Pages are kept only from disks that keep times to the microsecond (KnownContents).
    const qint64 pagesBefore = now - qint64(IndexSettleMilliseconds) * 1'000'000,
                 photosBefore = now - qint64(PhotoSettleMilliseconds) * 1'000'000;
    const auto settled = [&](const PageIndex::Entry &page) {
        return page.confirmed && settledBefore(page.state, pagesBefore);
    };
    const auto photoSettled = [&](const IndexedPhoto &photo) {
        return photo.confirmed && settledBefore(photo.state, photosBefore);
    };
    // A change time is kept as finely as the clock ticks; where the photo's disk keeps none,
    // its fingerprint holds the hash of its ends, whenever that was taken.
    const qint64 changedBefore = now - qint64(IndexSettleMilliseconds) * 1'000'000;
    const auto copySettled = [&](const IndexedCopy &copy) {
        return copy.confirmed && copy.madeFrom.changedNs < changedBefore;
    };
    // Written under another name and renamed over the old index, so that a reader finds the old
    // one or the new one; not flushed to disk first, as a save of the user's must be: an index
    // lost in a crash costs the next build some reading, a flush every build its time.
    const QString path = indexPathOf(albumFolder);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    // Made anew: whatever else had the name (a pipe would block the open) is replaced.
    QFile file(path + QStringLiteral(".new"));
    file.remove();
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    bool written = false;
    {
        IndexWriter out(file);
        out.number(Magic);
        out.number(Version);
        out.block(headerOf(albumFolder));
        quint32 count = 0;
        pages.forEach([&](quint64, const PageIndex::Entry &page) { count += settled(page) ? 1 : 0; });
        out.number(count);
        pages.forEach([&](quint64 key, const PageIndex::Entry &page) {
            if (!settled(page))
                return;
            out.number(key);
            out.state(page.state);
            out.number(page.hash);
            out.block(pages.factsOf(page));
        });
        out.number(quint32(std::count_if(photos.begin(), photos.end(), photoSettled)));
        for (auto photo = photos.constBegin(); photo != photos.constEnd(); ++photo) {
            if (!photoSettled(*photo))
                continue;
            out.number(photo.key());
            out.state(photo->state);
            out.number(qint32(photo->head.shown.width()));
            out.number(qint32(photo->head.shown.height()));
            out.number(qint32(photo->head.carriesLocation ? 1 : 0));
        }
        out.number(quint32(std::count_if(copies.begin(), copies.end(), copySettled)));
        for (auto copy = copies.constBegin(); copy != copies.constEnd(); ++copy) {
            if (!copySettled(*copy))
                continue;
            out.number(copy.key());
            out.fingerprint(copy->madeFrom);
        }
        written = out.finish();
    }
    file.close();
    // rename(2) rather than QFile::rename, which will not replace a file
    if (!written || file.error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        file.remove();
    pruneIndexes();
}

} // namespace lumifolio
