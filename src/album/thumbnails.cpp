#include "album/thumbnails.h"

#include "album/build_failure.h"
#include "album/build_host.h"
#include "album/file_copy.h"
#include "album/write_mode.h"
#include "album/write_target.h"
#include "model/album_settings.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr int JpegQuality = 80;
// How often the wait for the next thumbnail asks the host whether to stop.
constexpr int CancelPollMs = 100;

enum class Outcome { Made, Kept, Undecodable, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    QString reason; // for Failed
};

// The mark of a whole thumbnail, as of a whole photo copy: its photo's time, given last.
bool isThumbnailOf(const struct stat &thumbnail, const struct stat &source)
{
    return S_ISREG(thumbnail.st_mode) && thumbnail.st_mtim.tv_sec == source.st_mtim.tv_sec
        && thumbnail.st_mtim.tv_nsec == source.st_mtim.tv_nsec;
}

// Decoded at the size wanted: the JPEG reader then decodes at 1/2, 1/4 or 1/8 in the DCT and
// only scales the rest of the way, a fraction of the work of a full decode. The size is asked
// for as the photo is stored, before it is turned. A null image when it cannot be decoded.
QImage decodeScaled(const QString &source)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return {};
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    const int height = std::min(ThumbnailHeight, shown.height()); // a small photo is not blown up
    const int width = std::max(1, int(std::lround(double(shown.width()) * height / shown.height())));
    reader.setScaledSize(turned ? QSize(height, width) : QSize(width, height));
    QImage image = reader.read();
    // Pages show untagged images as sRGB; a photo in another space would look washed out or
    // garish there.
    if (!image.isNull() && image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    return image;
}

// Writes the bytes under the temporary name, gives them the photo's time and only then the
// thumbnail's name: a stopped build never leaves what the next one takes for a whole thumbnail.
// 0, or the reason it could not.
int writeThumbnail(const QByteArray &target, const QByteArray &bytes, const struct stat &source)
{
    const QByteArray temporary = TemporaryNameOf(target);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    for (qsizetype done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            error = n == 0 ? ENOSPC : errno;
    }
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (error == 0 && ::futimens(fd, times) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno; // a full disk can show only now
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

Result makeThumbnail(const ThumbnailJob &job, const QString &folder)
{
    const QByteArray source = QFile::encodeName(job.source);
    const QByteArray target = QFile::encodeName(folder + job.photoFile);
    // The photo's time is taken before it is read: a photo changed meanwhile leaves a thumbnail
    // with the older time, which the next build makes again.
    struct stat sourceInfo {};
    struct stat targetInfo {};
    if (::stat(source.constData(), &sourceInfo) != 0)
        return {Outcome::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    if (CurrentWriteMode() == WriteMode::ChangedOnly && ::lstat(target.constData(), &targetInfo) == 0
        && isThumbnailOf(targetInfo, sourceInfo))
        return {Outcome::Kept, {}};
    const QImage image = decodeScaled(job.source);
    if (image.isNull()) {
        ::unlink(target.constData()); // one of an earlier photo of the name would show instead
        return {Outcome::Undecodable, {}};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(image))
        return {Outcome::Failed, writer.errorString()};
    if (const int error = writeThumbnail(target, bytes, sourceInfo))
        return {Outcome::Failed, QString::fromLocal8Bit(std::strerror(error))};
    return {Outcome::Made, {}};
}

} // namespace

// The workers take the photos in turn from a shared counter; the build's thread waits for each
// thumbnail to be done, so that progress and Cancel go on as in the walks, and stops the
// workers before it leaves by any way.
QVector<ThumbnailJob> MakeThumbnails(const AlbumSettings &settings, const QVector<ThumbnailJob> &jobs, BuildHost &host)
{
    const QString folder = settings.AlbumFolder + QStringLiteral("/Thumbnails/");
    const int total = int(jobs.size());
    QVector<Result> results(total);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    QMutex doneMutex;
    QVector<int> doneOrder;
    doneOrder.reserve(total);
    QSemaphore done;

    QThreadPool pool;
    const int workers = std::min(std::max(1, QThread::idealThreadCount()), std::max(1, total));
    pool.setMaxThreadCount(workers);
    for (int w = 0; w < workers; ++w) {
        pool.start([&] {
            for (int i = next++; i < total && !stop; i = next++) {
                results[i] = makeThumbnail(jobs[i], folder);
                const QMutexLocker lock(&doneMutex);
                doneOrder.append(i);
                done.release();
            }
        });
    }
    const auto stopWorkers = qScopeGuard([&] {
        stop = true;
        pool.waitForDone();
    });

    QVector<int> undecodableAt;
    for (int k = 0; k < total; ++k) {
        while (!done.tryAcquire(1, CancelPollMs)) {
            if (host.cancelled())
                throw BuildCancelled{};
        }
        int i = 0;
        {
            const QMutexLocker lock(&doneMutex);
            i = doneOrder.at(k);
        }
        host.progress(QStringLiteral("Thumbnail: ") + jobs[i].source, k + 1, total);
        if (results[i].outcome == Outcome::Failed)
            throw BuildFailure{QStringLiteral("Could not make the thumbnail %1 of %2: %3")
                                   .arg(folder + jobs[i].photoFile, jobs[i].source, results[i].reason)};
        if (results[i].outcome == Outcome::Undecodable)
            undecodableAt.append(i);
        if (host.cancelled())
            throw BuildCancelled{};
    }
    // In the order of the walk, whatever order the workers finished in.
    std::sort(undecodableAt.begin(), undecodableAt.end());
    QVector<ThumbnailJob> undecodable;
    for (const int i : undecodableAt)
        undecodable.append(jobs[i]);
    return undecodable;
}

} // namespace lumifolio
