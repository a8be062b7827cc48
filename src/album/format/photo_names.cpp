/*
 * Gives photos file names for the shared album folders, comparing them with letter case folded.
 * Calls come in phases: reserve for every photo, takeCoverPhotoName, then nameFolder folder by
 * folder, each result depending on the names taken before it. nameFolder hands each wish to
 * nameOf, which tries the wished name through isFree, falls back on numberedName, and records the
 * name it settles on. Both name sets keep their text in one packed block that hash slots point
 * into, and names are only added, never removed.
 */
#include "album/format/photo_names.h"

#include "album/format/packed_text.h"

#include <algorithm>
#include <climits>

namespace lumifolio {

namespace {

QString key(const QString &name)
{
    return name.toCaseFolded();
}

// The two pages of a photo, as keys without ".htm".
QString pageKey(const QString &fileName)
{
    return key(fileName.chopped(4));
}

const QLatin1String ShowPageMark("$h");

// Whether the set of names x, each standing for the pages x and x$h, holds the page.
bool holdsPage(const NameSet &names, const QString &page)
{
    return names.contains(page) || (page.endsWith(ShowPageMark) && names.contains(page.chopped(2)));
}

// Whether it holds either page of the file.
bool holdsPagesOf(const NameSet &names, const QString &fileName)
{
    // Both pages must be tested, since a clash can come from either side: with x held, x$H.jpg
    // meets it at page x$h; with x$h held, x.jpg meets it at its slide-show page.
    const QString page = pageKey(fileName);
    return holdsPage(names, page) || holdsPage(names, page + ShowPageMark);
}

} // namespace

// Probes linearly from the hash's low bits and compares bytes only where the whole hash agrees. An
// empty slot ends the search for an unknown name, so the table must have slots and never be full,
// and the mask needs a power-of-two size.
size_t NameSet::slotOf(QByteArrayView name, quint32 hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.at == 0)
            return i;
        if (slot.hash != hash)
            continue;
        qsizetype at = qsizetype(slot.at) - 1;
        if (unpackBytes(names_, at) == name)
            return i;
    }
}

bool NameSet::contains(const QString &name) const
{
    if (slots_.empty())
        return false;
    const QByteArray bytes = name.toUtf8();
    return slots_[slotOf(bytes, quint32(qHash(QByteArrayView(bytes), 0)))].at != 0;
}

void NameSet::insert(const QString &name)
{
    // Growing before the insert keeps at least half the slots empty: 64 slots hold 32 names, and
    // the 33rd doubles them to 128. The old entries are known to be distinct, so their stored
    // hashes are enough to place them again.
    if (qsizetype(slots_.size()) < 2 * (size_ + 1)) {
        std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot &slot : old) {
            if (slot.at == 0)
                continue;
            size_t i = slot.hash & mask;
            while (slots_[i].at != 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    const QByteArray bytes = name.toUtf8();
    const auto hash = quint32(qHash(QByteArrayView(bytes), 0));
    Slot &slot = slots_[slotOf(bytes, hash)];
    if (slot.at != 0)
        return;
    // Four gigabytes of names would be two hundred million photos: far past what a build holds.
    slot = {hash, quint32(names_.size() + 1)};
    // Packed only after the slot has taken the block's old size plus one, which is where this name
    // begins.
    packText(names_, name);
    ++size_;
}

bool fitsFileName(const QString &base, QLatin1String longestEnding)
{
    return base.toUtf8().size() + longestEnding.size() <= NAME_MAX;
}

QString numberedName(const QString &base, int number, QLatin1String longestEnding)
{
    const QByteArray suffix = '~' + QByteArray::number(number);
    QByteArray bytes = base.toUtf8();
    // With a NAME_MAX of 255, "$H.htm" and "~2" leave 247 bytes for the base. The byte at room is
    // the first one cut; if it continues a character, the cut moves back to that character's first
    // byte.
    qsizetype room = NAME_MAX - longestEnding.size() - suffix.size();
    if (bytes.size() > room) {
        while (room > 0 && (uchar(bytes.at(room)) & 0xc0) == 0x80) // inside a character
            --room;
        bytes.truncate(room);
    }
    return QString::fromUtf8(bytes + suffix);
}

void PhotoNames::reserve(const QString &fileName)
{
    reserved_.insert(pageKey(fileName));
}

void PhotoNames::takeCoverPhotoName(const QString &coverPhotoName)
{
    coverKey_ = key(coverPhotoName);
}

bool PhotoNames::isFree(const QString &fileName, bool andNotReserved) const
{
    // A photo given x.jpg holds x.htm too: only the cover photo is a file without pages.
    if ((!coverKey_.isEmpty() && key(fileName) == coverKey_) || holdsPagesOf(taken_, fileName))
        return false;
    return !andNotReserved || !holdsPagesOf(reserved_, fileName);
}

void PhotoNames::take(const QString &fileName)
{
    taken_.insert(pageKey(fileName));
}

QStringList PhotoNames::nameFolder(const QVector<NameWish> &wishes)
{
    QStringList names;
    names.reserve(wishes.size());
    for (const NameWish &wish : wishes)
        names << nameOf(wish);
    return names;
}

QString PhotoNames::nameOf(const NameWish &wish)
{
    const QString &fileName = wish.name;
    const QString stem = fileName.chopped(4), extension = fileName.right(4);
    // A photo's own name is itself among the reserved ones, so an own wish skips that check or it
    // would refuse itself.
    if (fitsFileName(stem, ShowPageEnding) && isFree(fileName, !wish.own)) {
        take(fileName);
        return fileName;
    }
    // Starts at 0 for a new name, hence the minimum of 2. Once ~2 is given, 3 is stored and the
    // next copy starts there.
    int &suffix = nextSuffix_[key(fileName)]; // many copies of one name stay linear
    for (int n = qMax(suffix, 2);; ++n) {
        QString candidate = numberedName(stem, n, ShowPageEnding) + extension;
        if (isFree(candidate, true)) {
            take(candidate);
            suffix = n + 1;
            return candidate;
        }
    }
}

QString pageNameOf(const QString &photoFile)
{
    return photoFile.chopped(4) + PageEnding;
}

QString showPageNameOf(const QString &photoFile)
{
    return photoFile.chopped(4) + ShowPageEnding;
}

QString shownTitleOf(const QString &photoTitle)
{
    if (photoTitle.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return photoTitle.chopped(4);
    return photoTitle;
}

} // namespace lumifolio
