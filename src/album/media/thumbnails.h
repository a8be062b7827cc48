#pragma once

#include "album/media/scaled_copies.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
class BuildHost;

// The thumbnails of a photo whose copy in the album has the given name.
QString thumbnail1xPath(const QString &albumFolder, const QString &photoFile);
QString thumbnail2xPath(const QString &albumFolder, const QString &photoFile);

// Makes the small copies of the photos that the thumbnail pages show (scaled_copies.h): the
// 1x one, ThumbnailHeight1x pixels high, under the photo's name in Thumbnails, and the 2x one
// for dense screens, twice as high, under it in Thumbnails/2x. Gives the photos that could not
// be decoded: they have no thumbnails, and ones left from before are removed. damaged, when
// given, gets the photos whose picture data could be read only in part, in walk order.
QVector<PhotoJob> makeThumbnails(const BuildContext &build, const AlbumPlan &plan, const QVector<PhotoJob> &jobs,
                                 BuildHost &host, QStringList *damaged = nullptr);

} // namespace lumifolio
