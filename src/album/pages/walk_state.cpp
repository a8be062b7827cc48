/*
 * Keeps the section and photo tables that the build's passes fill and read in turn. A section's
 * slot is one index into several parallel tables, which addSection grows together, and
 * sectionSlots_ leads from a name back to its slot. The first pass adds sections; sizePhotoTable
 * then turns the finished counts into rows and sets the counters to 0, so that the later passes
 * can hand out the same positions again.
 */
#include "album/pages/walk_state.h"

#include "album/format/packed_text.h"
#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/rebuild/build_context.h"

#include <utility>

namespace lumifolio {

qsizetype WalkState::sectionIndex(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    return sectionSlots_.value(name, -1);
}

qsizetype WalkState::requireSection(const QString &name) const
{
    // An empty name passes, as slot 0; only a name that no pass added gives -1 and throws.
    const qsizetype slot = sectionIndex(name);
    if (slot < 0)
        throw BuildFailure{QStringLiteral("The folder %1 appeared while the album was being built.").arg(name)};
    return slot;
}

void WalkState::addSection(const QString &name)
{
    // The size before the append is the new slot, so this comes first. Adding a name twice would
    // point sectionSlots_ at the later slot; hasSection is to be asked before.
    sectionSlots_.insert(name, sectionTable.size());
    sectionTable.append(name);
    sectionPageNames_.append(freeSectionPageName(name));
    sectionCounts.append(0);
    photoTable.append(QStringList{QString()});
}

void WalkState::sizePhotoTable()
{
    for (qsizetype slot = 0; slot < sectionCounts.size(); ++slot) {
        photoTable[slot] = QStringList();
        // One more than the count, as positions start at 1: three photos give a row of 4, with
        // index 0 unused.
        photoTable[slot].resize(sectionCounts[slot] + 1);
    }
    // Every photo counted is written once in the fourth pass: its copy and its two pages.
    qsizetype photos = 0;
    for (const int count : std::as_const(sectionCounts))
        photos += count;
    photoCopiesWritten.reserve(photos);
    pagesWritten.reserve(2 * photos);
    resetCounts();
}

void WalkState::resetCounts()
{
    sectionCounts.fill(0);
}

QString WalkState::freeSectionPageName(const QString &name)
{
    // Both page names must be free. After Trip has taken "trip" and "triptn", TripTN fails on its
    // list page; in the opposite order, Trip fails on its thumbnail page.
    const auto isFree = [&](const QString &candidate) {
        const QString list = candidate.toCaseFolded(), thumbnails = list + QLatin1String("tn");
        return fitsFileName(candidate, ThumbnailPageEnding) && !takenSectionPages_.contains(list)
            && !takenSectionPages_.contains(thumbnails);
    };
    QString pageName = name;
    for (int n = 2; !isFree(pageName); ++n)
        pageName = numberedName(name, n, ThumbnailPageEnding);
    takenSectionPages_.insert(pageName.toCaseFolded());
    takenSectionPages_.insert(pageName.toCaseFolded() + QLatin1String("tn"));
    return pageName;
}

void WalkState::notePhotoWritten(const QString &photoFile)
{
    const FileSystemTraits &fileSystem = build_.fileSystem;
    photoCopiesWritten.insert(photoFile, fileSystem);
    pagesWritten.insert(pageNameOf(photoFile), fileSystem);
    pagesWritten.insert(showPageNameOf(photoFile), fileSystem);
}

void WalkState::ThumbnailCells::append(const ThumbnailCell &cell)
{
    // Slots and positions count sections and photos, far fewer than 2^31.
    cells_.append({qint32(cell.slot), qint32(cell.position), cell.image, texts_.size()});
    packText(texts_, cell.title);
    packText(texts_, cell.photoFile);
}

void WalkState::ThumbnailCells::clear()
{
    // Emptied together, since each cell holds an offset into texts_.
    cells_ = {};
    texts_ = {};
}

WalkState::ThumbnailCell WalkState::ThumbnailCells::at(qsizetype index) const
{
    const Packed &packed = cells_.at(index);
    qsizetype at = packed.at;
    // Title first, then photo file, as append packed them; the first call moves the offset on to
    // the second text.
    QString title = unpackText(texts_, at);
    QString photoFile = unpackText(texts_, at);
    return {packed.slot, packed.position, std::move(title), std::move(photoFile), packed.image};
}

WrittenNames WalkState::sectionPageFiles() const
{
    const FileSystemTraits &fileSystem = build_.fileSystem;
    WrittenNames files;
    files.reserve(2 * (sectionPageNames_.size() - 1));
    for (qsizetype slot = 1; slot < sectionPageNames_.size(); ++slot) {
        files.insert(QString(sectionPageNames_.at(slot) + PageEnding), fileSystem);
        files.insert(QString(sectionPageNames_.at(slot) + ThumbnailPageEnding), fileSystem);
    }
    return files;
}

} // namespace lumifolio
