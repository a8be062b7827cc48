#pragma once

#include "album/rebuild/album_index.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumifolio {

struct BuildContext;

// The size a photo shows at: as stored, turned a quarter when its EXIF orientation says so.
// Read from the JPEG's header alone, without decoding; empty when the header cannot be read.
QSize shownSizeOf(const QString &photoPath);
// The heads of many photos (their shown size, and for a JPEG whether it tells where it was
// taken), in their order, as the last build of the album read them while
// their files are as they were then: a rebuild of tens of thousands of photos reads no header
// again. Those the index does not recall are read on this thread and the build's pool at once,
// and remembered: a first build of many small photos would spend a good part of its walk on
// their headers, one by one. A photo that cannot be looked at gets no size.
QVector<PhotoHead> recalledHeadsOf(BuildContext &build, const QStringList &photoPaths);

// The size of a photo's image in a thumbnail page's cell, which shows every photo
// ThumbnailHeight1x high, a lower one too; empty when the photo's size is unknown. Given in
// the page, it keeps the page's layout while the images arrive.
QSize cellImageSize(QSize shownPhoto);

} // namespace lumifolio
