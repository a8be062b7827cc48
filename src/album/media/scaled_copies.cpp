#include "album/media/scaled_copies.h"

#include "album/files/write_target.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/media/lossless_copy.h"
#include "album/media/photo_copy.h"
#include "album/media/picture_decoding.h"
#include "album/media/play_mark.h"
#include "album/media/reduction_chain.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/current_outputs.h"
#include "album/rebuild/jpeg_comment.h"
#include "album/rebuild/photo_fingerprint.h"
#include "album/rebuild/work_in_order.h"
#include "model/path_names.h"
#include "model/system_reason.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumifolio {

namespace {

enum class Outcome { Made, Kept, Undecodable, Vanished, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    bool damaged = false;
    QString failedPath; // for Failed: the copy, or the photo
    QString reason;
};

bool isGone(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// The size of a copy, and what else it was made with when that is not the usual: the record
// of copies made before either could differ stays as it was. A copy that may be resampled
// names the filter, so that those made before it (with a softer one) are made again, once.
QByteArray fitText(const ScaledTarget &target)
{
    QByteArray text =
        (target.fit.kind == CopyFit::Height ? "height " : "edge ") + QByteArray::number(target.fit.pixels);
    if (target.fit.pixels != std::numeric_limits<int>::max())
        text += " lanczos3";
    if (target.quality != ScaledTarget().quality)
        text += " quality " + QByteArray::number(target.quality);
    if (target.playMark)
        text += " play";
    return text;
}

// How a copy that may take its photo as it is was made, in its record too: a copy made before
// fitting photos were copied as they are is then made again, once.
QByteArray fitText(const ScaledTarget &target, LosslessCopy::Verdict made)
{
    if (!target.losslessWhereFitting || made == LosslessCopy::Scaled)
        return fitText(target);
    return fitText(target) + (made == LosslessCopy::Copied ? " lossless" : " decoded");
}

// The state of a copy by its record. One that may take its photo as it is was made one of
// three ways; scaled, it is current only while its photo does not fit.
ScaledCopyState stateOf(const BuildContext &build, const FileInFolder &copy, const QString &source,
                        const ScaledTarget &target, const PhotoFingerprint &photo)
{
    if (!target.losslessWhereFitting)
        return scaledCopyState(build, copy, photo, fitText(target));
    const QVector<QByteArray> ways{fitText(target, LosslessCopy::Scaled), fitText(target, LosslessCopy::Copied),
                                   fitText(target, LosslessCopy::Decoded)};
    int matched = -1;
    const ScaledCopyState state = scaledCopyState(build, copy, photo, ways, matched);
    return matched == 0 && fitsAsItIs(source, target.fit) ? ScaledCopyState::Due : state;
}

// The pixels alone: the comments the reader took from the photo would go into the copy, and a
// profile for sRGB says nothing browsers do not assume.
QImage withoutMetadata(QImage image)
{
    if (!image.textKeys().isEmpty()) {
        QImage bare(image.size(), image.format());
        const size_t rowBytes = size_t(std::min(image.bytesPerLine(), bare.bytesPerLine()));
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(bare.scanLine(y), image.constScanLine(y), rowBytes);
        image = bare;
    }
    image.setColorSpace(QColorSpace());
    return image;
}

// The copy as JPEG bytes carrying the record of its photo; empty when it cannot be encoded.
QByteArray encodedWithRecord(const QImage &image, int quality, const QByteArray &record, QString &error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(true);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        error = writer.errorString();
        return {};
    }
    return withComment(bytes, record);
}

// Writes the bytes under the temporary name and only then gives them the copy's name: a
// stopped build never leaves what the next one takes for a whole copy, and a failure leaves
// the earlier one whole. 0, or the reason it could not.
int writeCopy(const FileInFolder &target, const QByteArray &bytes)
{
    const QByteArray temporary = temporaryNameOf(target.name);
    const int fd = createFreshAt(target.folder, temporary);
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
        error = putInPlace(target.folder, temporary, target.name);
    if (error != 0)
        ::unlinkat(target.folder, temporary.constData(), 0);
    return error;
}

// The targets that are to be made: not current, and not the photo itself. A target that is
// another name of the photo (a hard link, as tools that save room make) is made: renaming the
// copy over that name leaves the photo as it is, and the photo, with its location and camera,
// is never published in place of a web copy. keptDamaged tells whether a current one recorded
// damage.
QVector<int> targetsDue(const BuildContext &build, const ScaledJob &job, const QByteArray &source,
                        const struct stat &photoInfo, const PhotoFingerprint &photo, bool &keptDamaged)
{
    QVector<int> due;
    for (int t = 0; t < job.targets.size(); ++t) {
        const FileInFolder target = build.handles.locate(job.targets[t].path);
        struct stat info {};
        const bool present = ::fstatat(target.folder, target.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        const Sameness sameness = present ? samenessOf(target, info, source, photoInfo) : Sameness::Other;
        if (sameness == Sameness::SameName)
            continue;
        if (present && sameness == Sameness::Other) {
            const ScaledCopyState state = stateOf(build, target, job.source, job.targets[t], photo);
            keptDamaged = keptDamaged || state == ScaledCopyState::CurrentDamaged;
            if (state != ScaledCopyState::Due)
                continue;
        }
        due.append(t);
    }
    return due;
}

// Makes the due targets that take a fitting JPEG as it is, and leaves the rest in due; made
// tells how each target is to be made. A failure to write ends the photo's copies.
std::optional<Result> copyAsItIs(const BuildContext &build, const ScaledJob &job, const PhotoFingerprint &photo,
                                 QVector<int> &due, QVector<LosslessCopy::Verdict> &made)
{
    QVector<int> left;
    for (const int t : due) {
        const ScaledTarget &target = job.targets[t];
        if (!target.losslessWhereFitting) {
            left.append(t);
            continue;
        }
        LosslessCopy copy = losslessCopyOf(job.source, target.fit);
        made[t] = copy.verdict;
        if (copy.verdict != LosslessCopy::Copied) {
            left.append(t);
            continue;
        }
        // Moved: the record goes into the room the copy was made with.
        const QByteArray bytes =
            withComment(std::move(copy.jpeg), scaledCopyComment(photo, fitText(target, made[t]), false));
        if (const int writeError = writeCopy(build.handles.locate(target.path), bytes))
            return Result{Outcome::Failed, false, target.path, systemReason(writeError)};
    }
    due = left;
    return std::nullopt;
}

// Every target is sized from one decode at the largest size any of them wants, whichever are
// due: a thumbnail made alone (its twin left by a stopped build) is then the same, pixel for
// pixel, as one made with the others.
Result makeCopies(const BuildContext &build, const ScaledJob &job)
{
    const QByteArray source = QFile::encodeName(job.source);
    // The photo's fingerprint is taken before it is read: a photo changed meanwhile leaves
    // copies recording the older one, which the next build makes again.
    struct stat photoInfo {};
    PhotoFingerprint photo;
    if (::stat(source.constData(), &photoInfo) != 0 || !fingerprintOf(build.photoDisks, source, -1, photoInfo, photo))
        return {isGone(errno) ? Outcome::Vanished : Outcome::Failed, false, job.source, systemReason(errno)};
    bool keptDamaged = false;
    QVector<int> due = targetsDue(build, job, source, photoInfo, photo, keptDamaged);
    if (due.isEmpty())
        return {Outcome::Kept, keptDamaged, {}, {}};
    QVector<LosslessCopy::Verdict> made(job.targets.size(), LosslessCopy::Scaled);
    if (const std::optional<Result> failed = copyAsItIs(build, job, photo, due, made))
        return *failed;
    if (due.isEmpty())
        return {Outcome::Made, keptDamaged, {}, {}};
    QVector<CopyFit> fits;
    for (const ScaledTarget &target : job.targets)
        fits.append(target.fit);
    const DecodedPicture decoded = decodePicture(job.source, fits);
    if (decoded.image.isNull()) {
        const bool gone = ::access(source.constData(), F_OK) != 0 && isGone(errno);
        return {gone ? Outcome::Vanished : Outcome::Undecodable, false, {}, {}};
    }
    ReductionChain sized(decoded.image, decoded.sizes);
    for (const int t : due) {
        const ScaledTarget &target = job.targets[t];
        QImage image = withoutMetadata(sized.sized(t));
        if (target.playMark)
            drawPlayMark(image);
        QString error;
        const QByteArray bytes = encodedWithRecord(
            image, target.quality, scaledCopyComment(photo, fitText(target, made[t]), decoded.damaged), error);
        if (bytes.isEmpty())
            return {Outcome::Failed, false, target.path, error};
        if (const int writeError = writeCopy(build.handles.locate(target.path), bytes))
            return {Outcome::Failed, false, target.path, systemReason(writeError)};
    }
    return {Outcome::Made, decoded.damaged || keptDamaged, {}, {}};
}

} // namespace

// The photos are mapped to their copies on the build's pool, its threads each going on to the
// next photo without a wake-up; the build's thread takes them in walk order as they are done,
// so that progress and Cancel go on as in the walks, and stops the mapping before it leaves by
// any way. Photos begun are finished; the rest are left.
ScaledCopiesDone makeScaledCopies(const BuildContext &build, const QVector<ScaledJob> &jobs, BuildStep step,
                                  BuildHost &host)
{
    const int total = int(jobs.size());
    QVector<Result> results(total);
    Result *const into = results.data(); // detached here, once, not by each thread
    const std::unique_ptr<std::atomic<bool>[]> made(new std::atomic<bool>[std::size_t(total)]());
    std::atomic<bool> stopping{false};
    WorkDone done;
    QVector<int> photos(total);
    std::iota(photos.begin(), photos.end(), 0);
    QFuture<void> making = QtConcurrent::map(&build.pool, photos, [&](int i) {
        if (stopping)
            return;
        into[i] = makeCopies(build, jobs[i]);
        made[std::size_t(i)] = true;
        done.notify();
    });
    const auto stopMaking = qScopeGuard([&] {
        stopping = true;
        making.cancel();
        making.waitForFinished();
    });

    ScaledCopiesDone outcome;
    for (int i = 0; i < total; ++i) {
        done.waitUntil([&] { return made[std::size_t(i)].load(); }, [&host] { return host.cancelled(); });
        const Result &result = into[i];
        host.progress({step, jobs[i].source, i + 1, total});
        if (result.outcome == Outcome::Vanished)
            treeChanged(folderBeforeLastSeparator(jobs[i].source));
        if (result.outcome == Outcome::Failed)
            throw BuildFailure{QCoreApplication::translate("Album", "Could not make %1 of the photo %2: %3")
                                   .arg(result.failedPath, jobs[i].source, result.reason)};
        if (result.outcome == Outcome::Undecodable)
            outcome.undecodable.append(i);
        if (result.damaged)
            outcome.damaged.append(i);
        if (host.cancelled())
            throw BuildCancelled{};
    }
    return outcome;
}

} // namespace lumifolio
