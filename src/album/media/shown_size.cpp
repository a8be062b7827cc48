#include "album/media/shown_size.h"

#include "album/media/jpeg_warnings.h"
#include "album/media/thumbnail_size.h"
#include "album/rebuild/known_contents.h"

#include <QFile>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <optional>
#include <vector>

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

namespace {

std::optional<FileState> stateOfPhoto(const QString &photoPath)
{
    struct stat info {};
    if (::stat(QFile::encodeName(photoPath).constData(), &info) != 0)
        return std::nullopt;
    return stateOf(info);
}

// Photos per helping thread, below which the threads would cost more than they spare.
constexpr std::size_t PhotosPerThread = 16;

struct Unmeasured {
    QString path;
    FileState state;
    QSize shown;
};

// Measures every photo, taking them in turn on this thread and on as many more as there are
// further cores.
void measureAll(std::vector<Unmeasured> &photos)
{
    std::atomic<std::size_t> next{0};
    const auto measure = [&photos, &next] {
        for (std::size_t i = next++; i < photos.size(); i = next++)
            photos[i].shown = shownSizeOf(photos[i].path);
    };
    const int helpers = int(std::min<std::size_t>(std::size_t(std::max(QThread::idealThreadCount() - 1, 0)),
                                                  photos.size() / PhotosPerThread));
    QThreadPool pool;
    for (int i = 0; i < helpers; ++i)
        pool.start(measure);
    measure();
    pool.waitForDone();
}

} // namespace

QSize recalledShownSizeOf(KnownContents &known, const QString &photoPath)
{
    const std::optional<FileState> state = stateOfPhoto(photoPath);
    if (!state)
        return {};
    if (const std::optional<QSize> recalled = known.recalledShownSize(photoPath, *state))
        return *recalled;
    const QSize shown = shownSizeOf(photoPath);
    known.rememberShownSize(photoPath, *state, shown);
    return shown;
}

void measureShownSizes(KnownContents &known, const QStringList &photoPaths)
{
    std::vector<Unmeasured> unknown;
    for (const QString &path : photoPaths) {
        const std::optional<FileState> state = stateOfPhoto(path);
        if (state && !known.recalledShownSize(path, *state))
            unknown.push_back({path, *state, {}});
    }
    measureAll(unknown);
    for (const Unmeasured &photo : unknown)
        known.rememberShownSize(photo.path, photo.state, photo.shown);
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
