/*
 * Keeps the sections of an album as parallel lists in which one slot number finds a section's
 * name, page name, count and row of photos. AddSection extends them together, and SizePhotoTable
 * gives the rows their length once the counts are complete.
 */
#include "album/walk_state.h"

#include "album/build_failure.h"
#include "album/photo_names.h"

namespace lumifolio {

// The empty name is slot 0 without a look-up; an unknown name gives -1, which RequireSection turns
// into a BuildFailure.
qsizetype WalkState::SectionIndex(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    return sectionSlots_.value(name, -1);
}

qsizetype WalkState::RequireSection(const QString &name) const
{
    const qsizetype slot = SectionIndex(name);
    if (slot < 0)
        throw BuildFailure{QStringLiteral("The folder %1 appeared while the album was being built.").arg(name)};
    return slot;
}

void WalkState::AddSection(const QString &name)
{
    // Must precede the append, while the size is still the new section's index.
    sectionSlots_.insert(name, SectionTable.size());
    SectionTable.append(name);
    sectionPageNames_.append(freeSectionPageName(name));
    SectionCounts.append(0);
    PhotoTable.append(QStringList{QString()});
}

void WalkState::SizePhotoTable()
{
    for (qsizetype slot = 0; slot < SectionCounts.size(); ++slot) {
        PhotoTable[slot] = QStringList();
        // A count of 3 gives a row of 4 empty names. The counts are cleared afterwards, so they
        // must not be needed again.
        PhotoTable[slot].resize(SectionCounts[slot] + 1);
    }
    ResetCounts();
}

void WalkState::ResetCounts()
{
    SectionCounts.fill(0);
}

// Each section takes two names, compared without letter case. "Summer" takes "summer" and
// "summertn", so a folder "SummerTN" gets a numbered name instead of sharing SummerTN.htm.
QString WalkState::freeSectionPageName(const QString &name)
{
    const QLatin1String thumbnailPageEnding("TN.htm"); // the longer of the two pages
    const auto isFree = [&](const QString &candidate) {
        const QString list = candidate.toCaseFolded(), thumbnails = list + QLatin1String("tn");
        return FitsFileName(candidate, thumbnailPageEnding) && !takenSectionPages_.contains(list)
            && !takenSectionPages_.contains(thumbnails);
    };
    QString pageName = name;
    for (int n = 2; !isFree(pageName); ++n)
        pageName = NumberedName(name, n, thumbnailPageEnding);
    takenSectionPages_.insert(pageName.toCaseFolded());
    takenSectionPages_.insert(pageName.toCaseFolded() + QLatin1String("tn"));
    return pageName;
}

QSet<QString> WalkState::SectionPageFiles() const
{
    QSet<QString> files;
    for (qsizetype slot = 1; slot < sectionPageNames_.size(); ++slot) {
        files.insert(sectionPageNames_.at(slot) + QLatin1String(".htm"));
        files.insert(sectionPageNames_.at(slot) + QLatin1String("TN.htm"));
    }
    return files;
}

} // namespace lumifolio
