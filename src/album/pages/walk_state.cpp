#include "album/pages/walk_state.h"

#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"

namespace lumifolio {

qsizetype WalkState::sectionIndex(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    return sectionSlots_.value(name, -1);
}

qsizetype WalkState::requireSection(const QString &name) const
{
    const qsizetype slot = sectionIndex(name);
    if (slot < 0)
        throw BuildFailure{QStringLiteral("The folder %1 appeared while the album was being built.").arg(name)};
    return slot;
}

void WalkState::addSection(const QString &name)
{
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
        photoTable[slot].resize(sectionCounts[slot] + 1);
    }
    resetCounts();
}

void WalkState::resetCounts()
{
    sectionCounts.fill(0);
}

QString WalkState::freeSectionPageName(const QString &name)
{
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
    photoCopiesWritten.insert(photoFile);
    pagesWritten.insert(pageNameOf(photoFile));
    pagesWritten.insert(showPageNameOf(photoFile));
}

QSet<QString> WalkState::sectionPageFiles() const
{
    QSet<QString> files;
    for (qsizetype slot = 1; slot < sectionPageNames_.size(); ++slot) {
        files.insert(sectionPageNames_.at(slot) + PageEnding);
        files.insert(sectionPageNames_.at(slot) + ThumbnailPageEnding);
    }
    return files;
}

} // namespace lumifolio
