#pragma once

#include "album/media/scaled_copies.h"

#include <QVector>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct BuildReport;
class BuildHost;

// Makes the copies of the photos that the pages show, in the album's Photos folder under their
// album names, at most plan.PhotoSize pixels on the longer edge (scaled_copies.h); a JPEG that
// fits already keeps its picture data (lossless_copy.h). A photo that cannot be decoded is
// copied as it is instead. The photos that could not be decoded go
// to the report's unsized, those read only in part to its damaged, each once.
void makeWebCopies(const BuildContext &build, const AlbumPlan &plan, const QVector<PhotoJob> &jobs, BuildHost &host,
                   BuildReport &report);

} // namespace lumifolio
