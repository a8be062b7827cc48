#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace lumifolio {

struct AlbumSettings;
class BuildHost;

// A photo of the tree and the name its copy has in the album; its thumbnail takes that name
// in the album's Thumbnails folder.
struct ThumbnailJob {
    QString source;
    QString photoFile;
};

// Makes the small copies of the photos that the thumbnail pages show, on every core: JPEG,
// ThumbnailHeight pixels high (twice what the pages show, for dense screens), turned as the
// photo's EXIF orientation says, in sRGB. A thumbnail records its photo's size and modification
// time in a JPEG comment, and one whose record matches its photo is left as it is unless every
// file is to be written (WriteMode). Progress goes to the host one thumbnail at a time; throws
// BuildCancelled when the host asks to stop, BuildFailure when a thumbnail cannot be written or
// its photo is gone. Gives the photos that could not be decoded: they have no thumbnail, and one
// left from before is removed. damaged, when given, gets the photos whose picture data could be
// read only in part, in walk order.
QVector<ThumbnailJob> MakeThumbnails(const AlbumSettings &settings, const QVector<ThumbnailJob> &jobs, BuildHost &host,
                                     QStringList *damaged = nullptr);

constexpr int ThumbnailHeight = 140;

} // namespace lumifolio
