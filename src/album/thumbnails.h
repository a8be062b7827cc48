#pragma once

#include <QString>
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
// photo's EXIF orientation says, in sRGB. A thumbnail carries its photo's modification time
// once it is whole, and one that does is left as it is unless every file is to be written
// (WriteMode). Progress goes to the host one thumbnail at a time; throws BuildCancelled when
// the host asks to stop, BuildFailure when a thumbnail cannot be written. Gives the photos
// that could not be decoded: they have no thumbnail, and one left from before is removed.
QVector<ThumbnailJob> MakeThumbnails(const AlbumSettings &settings, const QVector<ThumbnailJob> &jobs, BuildHost &host);

constexpr int ThumbnailHeight = 140;

} // namespace lumifolio
