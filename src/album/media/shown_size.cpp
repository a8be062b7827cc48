#include "album/media/shown_size.h"

#include "album/media/heif_decoding.h"
#include "album/media/jpeg_damage.h"
#include "album/media/photo_location.h"
#include "album/media/picture_format.h"
#include "album/media/thumbnail_size.h"
#include "album/media/video_probe.h"
#include "album/rebuild/build_context.h"

#include <QFile>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace lumifolio {

namespace {

// The size a video's frames show at, or a picture of another kind than JPEG.
QSize otherShownSizeOf(const QString &path)
{
    if (isVideoFile(path)) {
        QString reason; // told by the scan, which leaves such a video out
        const std::optional<VideoFacts> video = probeVideo(path, &reason);
        return video ? video->shownSize : QSize();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (pictureFormatOf(file.read(PictureFormatHeadBytes)) == PictureFormat::Heif)
        return heifShownSize(path);
    file.close();
    QImageReader reader(path);
    const QSize stored = reader.size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

} // namespace

QSize shownSizeOf(const QString &photoPath)
{
    // A photo that cannot be read gets no size; the copies and thumbnails name it, not the terminal.
    quietJpegReader();
    QImageReader reader(photoPath, "jpeg");
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return otherShownSizeOf(photoPath);
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

namespace {

std::optional<FileState> stateOfPhoto(const QString &photoPath)
{
    struct stat info {};
    if (::stat(QFile::encodeName(photoPath).constData(), &info) != 0)
        return std::nullopt;
    return stateOf(info);
}

// Photos below which threads would cost more than they spare.
constexpr std::size_t PhotosForThreads = 16;

struct Unmeasured {
    qsizetype index; // among the photos asked about
    FileState state;
};

// What the album needs of a photo's header. Only a JPEG is published as it was taken, so only
// a JPEG's location counts.
PhotoHead headOf(const QString &photoPath)
{
    const bool jpeg = photoPath.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    return {shownSizeOf(photoPath), jpeg && carriesLocation(photoPath)};
}

// Reads the heads of the photos at the indexes.
void measureAll(QThreadPool &pool, const QStringList &photoPaths, std::vector<Unmeasured> &unmeasured,
                QVector<PhotoHead> &heads)
{
    PhotoHead *const into = heads.data(); // detached here, once, not by each thread
    const auto measure = [&photoPaths, into](const Unmeasured &photo) {
        into[photo.index] = headOf(photoPaths.at(photo.index));
    };
    if (unmeasured.size() < PhotosForThreads)
        std::for_each(unmeasured.begin(), unmeasured.end(), measure);
    else
        QtConcurrent::blockingMap(&pool, unmeasured, measure);
}

} // namespace

QVector<PhotoHead> recalledHeadsOf(BuildContext &build, const QStringList &photoPaths)
{
    KnownContents &known = build.known;
    QVector<PhotoHead> heads(photoPaths.size());
    std::vector<Unmeasured> unmeasured;
    for (qsizetype i = 0; i < photoPaths.size(); ++i) {
        const std::optional<FileState> state = stateOfPhoto(photoPaths.at(i));
        if (!state)
            continue;
        if (const std::optional<PhotoHead> recalled = known.recalledHead(photoPaths.at(i), *state))
            heads[i] = *recalled;
        else
            unmeasured.push_back({i, *state});
    }
    measureAll(build.pool, photoPaths, unmeasured, heads);
    for (const Unmeasured &photo : unmeasured)
        known.rememberHead(photoPaths.at(photo.index), photo.state, heads.at(photo.index));
    return heads;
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
