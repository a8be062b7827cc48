#include "album/media/shown_size.h"

#include "album/media/heif_decoding.h"
#include "album/media/jpeg_damage.h"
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

// Reads the sizes of the photos at the indexes.
void measureAll(QThreadPool &pool, const QStringList &photoPaths, std::vector<Unmeasured> &unmeasured,
                QVector<QSize> &sizes)
{
    QSize *const into = sizes.data(); // detached here, once, not by each thread
    const auto measure = [&photoPaths, into](const Unmeasured &photo) {
        into[photo.index] = shownSizeOf(photoPaths.at(photo.index));
    };
    if (unmeasured.size() < PhotosForThreads)
        std::for_each(unmeasured.begin(), unmeasured.end(), measure);
    else
        QtConcurrent::blockingMap(&pool, unmeasured, measure);
}

} // namespace

QVector<QSize> recalledShownSizesOf(BuildContext &build, const QStringList &photoPaths)
{
    KnownContents &known = build.known;
    QVector<QSize> sizes(photoPaths.size());
    std::vector<Unmeasured> unmeasured;
    for (qsizetype i = 0; i < photoPaths.size(); ++i) {
        const std::optional<FileState> state = stateOfPhoto(photoPaths.at(i));
        if (!state)
            continue;
        if (const std::optional<QSize> recalled = known.recalledShownSize(photoPaths.at(i), *state))
            sizes[i] = *recalled;
        else
            unmeasured.push_back({i, *state});
    }
    measureAll(build.pool, photoPaths, unmeasured, sizes);
    for (const Unmeasured &photo : unmeasured)
        known.rememberShownSize(photoPaths.at(photo.index), photo.state, sizes.at(photo.index));
    return sizes;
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
