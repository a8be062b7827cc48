#include "album/thumbnails.h"

#include "album/album_handles.h"
#include "album/build_failure.h"
#include "album/build_host.h"
#include "album/file_copy.h"
#include "album/photo_walk.h"
#include "album/write_mode.h"
#include "album/write_target.h"
#include "model/album_settings.h"
#include "model/path_names.h"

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
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr int JpegQuality = 80;
// How often the wait for the next thumbnail asks the host whether to stop.
constexpr int CancelPollMs = 100;
// Enough of a thumbnail's start to hold its record (JFIF segment, then the record).
constexpr qsizetype HeadBytes = 128;

enum class Outcome { Made, Kept, Undecodable, Vanished, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    bool damaged = false;
    QString reason; // for Failed
};

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isGone(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// What a thumbnail records of the photo it was made of. The photo's own size and time tell
// whether it is still that photo, whatever the thumbnail file's time (which FAT and exFAT do
// not keep to the nanosecond); whether it was damaged is told again on every build.
QByteArray recordOf(const struct stat &photo, bool damaged)
{
    const qint64 modifiedNs = qint64(photo.st_mtim.tv_sec) * 1000000000 + photo.st_mtim.tv_nsec;
    QByteArray record =
        "lumifolio-photo " + QByteArray::number(qint64(photo.st_size)) + ' ' + QByteArray::number(modifiedNs);
    return damaged ? record + " damaged" : record;
}

// Where the record goes in a JPEG: after the start of image and its JFIF segment, which readers
// look for first. -1 when the bytes are no JPEG.
qsizetype recordOffset(const QByteArray &jpeg)
{
    if (!jpeg.startsWith("\xff\xd8"))
        return -1;
    if (jpeg.size() >= 6 && uchar(jpeg.at(2)) == 0xff && uchar(jpeg.at(3)) == 0xe0)
        return 4 + (uchar(jpeg.at(4)) << 8 | uchar(jpeg.at(5)));
    return 2;
}

// A JPEG comment segment: FF FE, then its length (two bytes, big-endian, counting itself).
QByteArray commentSegment(const QByteArray &text)
{
    const qsizetype length = text.size() + 2;
    return QByteArray("\xff\xfe", 2) + char(length >> 8) + char(length & 0xff) + text;
}

// The record in the start of a thumbnail; empty when there is none.
QByteArray recordIn(const QByteArray &head)
{
    const qsizetype at = recordOffset(head);
    if (at < 0 || head.size() < at + 4 || uchar(head.at(at)) != 0xff || uchar(head.at(at + 1)) != 0xfe)
        return {};
    const qsizetype length = uchar(head.at(at + 2)) << 8 | uchar(head.at(at + 3));
    if (length < 2 || head.size() < at + 2 + length)
        return {};
    return head.mid(at + 4, length - 2);
}

// The start of the file, if it is a plain file; a link is not followed.
QByteArray headOf(const FileInFolder &file)
{
    const int fd = ::openat(file.folder, file.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray head(HeadBytes, Qt::Uninitialized);
    struct stat info {};
    const ssize_t n =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::pread(fd, head.data(), size_t(HeadBytes), 0) : -1;
    ::close(fd);
    head.resize(std::max<qsizetype>(n, 0));
    return head;
}

// Qt's JPEG reader tells of damaged picture data only by warnings of its own category, meant
// for a terminal. While a thumbnail is decoded on a thread, such warnings are taken as the
// photo's damage instead; every other message goes on to the handler that was there before.
constexpr char JpegCategory[] = "qt.gui.imageio.jpeg";
thread_local bool *damageSeen = nullptr;
std::atomic<QtMessageHandler> passedOn{nullptr};

void takeJpegWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (damageSeen && context.category && std::strcmp(context.category, JpegCategory) == 0) {
        *damageSeen = true;
        return;
    }
    QtMessageHandler next = nullptr;
    while (!(next = passedOn.load())) // only between the handler's installing and the line after
        QThread::yieldCurrentThread();
    next(type, context, message);
}

class JpegWarningsTaken {
public:
    explicit JpegWarningsTaken(bool &damaged)
    {
        static std::once_flag installed;
        std::call_once(installed, [] { passedOn = qInstallMessageHandler(takeJpegWarnings); });
        damageSeen = &damaged;
    }
    ~JpegWarningsTaken() { damageSeen = nullptr; }
    JpegWarningsTaken(const JpegWarningsTaken &) = delete;
    JpegWarningsTaken &operator=(const JpegWarningsTaken &) = delete;
};

struct Decoded {
    QImage image; // null when the photo cannot be decoded
    bool damaged = false;
};

// Decoded at the size wanted: the JPEG reader then decodes at 1/2, 1/4 or 1/8 in the DCT and
// only scales the rest of the way, a fraction of the work of a full decode. The size is asked
// for as the photo is stored, before it is turned.
Decoded decodeScaled(const QString &source)
{
    Decoded decoded;
    const JpegWarningsTaken warnings(decoded.damaged);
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
    decoded.image = reader.read();
    // Pages show untagged images as sRGB; a photo in another space would look washed out or
    // garish there.
    QImage &image = decoded.image;
    if (!image.isNull() && image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    return decoded;
}

// The thumbnail as JPEG bytes carrying the record of its photo; empty when it cannot be encoded.
QByteArray encodedWithRecord(const QImage &image, const QByteArray &record, QString &error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(image)) {
        error = writer.errorString();
        return {};
    }
    return bytes.insert(recordOffset(bytes), commentSegment(record));
}

// Writes the bytes under the temporary name and only then gives them the thumbnail's name: a
// stopped build never leaves what the next one takes for a whole thumbnail. 0, or the reason it
// could not.
int writeThumbnail(const FileInFolder &target, const QByteArray &bytes)
{
    const QByteArray temporary = TemporaryNameOf(target.name);
    const int fd = CreateFreshAt(target.folder, temporary);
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
    if (::close(fd) != 0 && error == 0)
        error = errno; // a full disk can show only now
    if (error == 0)
        error = PutInPlace(target.folder, temporary, target.name);
    if (error != 0)
        ::unlinkat(target.folder, temporary.constData(), 0);
    return error;
}

Result makeThumbnail(const ThumbnailJob &job, const QString &folder)
{
    const QByteArray source = QFile::encodeName(job.source);
    const FileInFolder target = LocateFile(folder + job.photoFile);
    // The photo's size and time are taken before it is read: a photo changed meanwhile leaves
    // a thumbnail recording the older ones, which the next build makes again.
    struct stat photo {};
    if (::stat(source.constData(), &photo) != 0)
        return {isGone(errno) ? Outcome::Vanished : Outcome::Failed, false, reasonOf(errno)};
    if (CurrentWriteMode() == WriteMode::ChangedOnly) {
        const QByteArray record = recordIn(headOf(target));
        for (const bool damaged : {false, true}) {
            if (record == recordOf(photo, damaged))
                return {Outcome::Kept, damaged, {}};
        }
    }
    const Decoded decoded = decodeScaled(job.source);
    if (decoded.image.isNull()) {
        ::unlinkat(target.folder, target.name.constData(), 0); // an earlier photo's would show instead
        const bool gone = ::access(source.constData(), F_OK) != 0 && isGone(errno);
        return {gone ? Outcome::Vanished : Outcome::Undecodable, false, {}};
    }
    QString error;
    const QByteArray bytes = encodedWithRecord(decoded.image, recordOf(photo, decoded.damaged), error);
    if (bytes.isEmpty())
        return {Outcome::Failed, false, error};
    if (const int writeError = writeThumbnail(target, bytes))
        return {Outcome::Failed, false, reasonOf(writeError)};
    return {Outcome::Made, decoded.damaged, {}};
}

// The jobs at the indexes, in the order of the walk, whatever order the workers finished in.
QVector<ThumbnailJob> jobsAt(QVector<int> indexes, const QVector<ThumbnailJob> &jobs)
{
    std::sort(indexes.begin(), indexes.end());
    QVector<ThumbnailJob> chosen;
    for (const int i : indexes)
        chosen.append(jobs[i]);
    return chosen;
}

} // namespace

// The workers take the photos in turn from a shared counter; the build's thread waits for each
// thumbnail to be done, so that progress and Cancel go on as in the walks, and stops the
// workers before it leaves by any way.
QVector<ThumbnailJob> MakeThumbnails(const AlbumSettings &settings, const QVector<ThumbnailJob> &jobs, BuildHost &host,
                                     QStringList *damaged)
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

    QVector<int> undecodableAt, damagedAt;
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
        host.progress({BuildStep::Thumbnails, jobs[i].source, k + 1, total});
        if (results[i].outcome == Outcome::Vanished)
            TreeChanged(FolderBeforeLastSeparator(jobs[i].source));
        if (results[i].outcome == Outcome::Failed)
            throw BuildFailure{QStringLiteral("Could not make the thumbnail %1 of %2: %3")
                                   .arg(folder + jobs[i].photoFile, jobs[i].source, results[i].reason)};
        if (results[i].outcome == Outcome::Undecodable)
            undecodableAt.append(i);
        if (results[i].damaged)
            damagedAt.append(i);
        if (host.cancelled())
            throw BuildCancelled{};
    }
    if (damaged) {
        for (const ThumbnailJob &job : jobsAt(damagedAt, jobs))
            damaged->append(job.source);
    }
    return jobsAt(undecodableAt, jobs);
}

} // namespace lumifolio
