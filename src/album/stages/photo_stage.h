#pragma once

#include "album/rebuild/written_names.h"

#include <QSize>
#include <QVector>

namespace lumifolio {

class ExistingAlbum;
struct AlbumPlan;
struct BuildContext;
struct StageInputs;
struct TreePlan;

// Copies every photo into the album and writes its two pages, the copies and the pages made
// side by side: a copier and the pages' composers work on threads of their own meanwhile, so
// that a build on two cores does both at once. Typed captions and titles of the album being
// rebuilt (existing, may be null) are kept. The pages reserve the photos' room from the sizes
// they show at, in the plan's order.
void copyPhotosAndWritePages(const StageInputs &stage, const QVector<QSize> &shownSizes, const ExistingAlbum *existing);

// What the album has of its photos once that stage is done, by name: their pages, and their
// copies with the cover photo's. Only asked whether they hold a name; see WrittenNames.
struct PhotoFilesWritten {
    WrittenNames pages;
    WrittenNames photoCopies;
};
PhotoFilesWritten photoFilesWritten(const BuildContext &build, const AlbumPlan &plan, const TreePlan &tree);

} // namespace lumifolio
