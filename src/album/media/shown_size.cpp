#include "album/media/shown_size.h"

#include "album/media/jpeg_warnings.h"
#include "album/media/thumbnail_size.h"
#include "album/rebuild/known_contents.h"

#include <QFile>
#include <QImageReader>

#include <sys/stat.h>

namespace lumifolio {

QSize shownSizeOf(const QString &photoPath)
{
    // A photo that cannot be read gets no size; the copies and thumbnails name it, not the terminal.
    bool damaged = false;
    const JpegWarningsTaken warnings(damaged);
    QImageReader reader(photoPath, "jpeg");
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return {};
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

QSize recalledShownSizeOf(KnownContents &known, const QString &photoPath)
{
    struct stat info {};
    if (::stat(QFile::encodeName(photoPath).constData(), &info) != 0)
        return {};
    const FileState state = stateOf(info);
    if (const std::optional<QSize> recalled = known.recalledShownSize(photoPath, state))
        return *recalled;
    const QSize shown = shownSizeOf(photoPath);
    known.rememberShownSize(photoPath, state, shown);
    return shown;
}

QSize cellImageSize(QSize shownPhoto)
{
    if (shownPhoto.isEmpty())
        return {};
    // The thumbnails' rule, for a photo as if it were at least as high as the cell: the same
    // shape at that height.
    const int enlarged = (ThumbnailHeight1x + shownPhoto.height() - 1) / shownPhoto.height();
    return thumbnailSizeFor(shownPhoto * enlarged, ThumbnailHeight1x);
}

} // namespace lumifolio
