#include "album/rebuild/current_outputs.h"

#include "album/files/album_handles.h"
#include "album/files/write_target.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/jpeg_comment.h"
#include "album/rebuild/known_contents.h"

#include <sys/stat.h>

namespace lumifolio {

namespace {

constexpr char ScaledCopyMark[] = "lumifolio-photo ";
constexpr char DamagedMark[] = " damaged";

} // namespace

bool sameState(const FileState &recorded, const FileState &now, const FileSystemTraits &disk)
{
    return recorded.device == now.device && recorded.inode == now.inode && recorded.size == now.size
        && disk.sameTime(recorded.modifiedNs, now.modifiedNs) && recorded.changedNs == now.changedNs;
}

bool isCurrent(const std::optional<OutputRecord> &record, const OutputRecord &now, const FileSystemTraits &disk)
{
    return record && sameState(record->state, now.state, disk) && record->inputs == now.inputs;
}

OutputRecord pageRecord(qsizetype size, quint64 contentHash, const FileState &state)
{
    return {QByteArray::number(size) + ' ' + QByteArray::number(contentHash, 16), state};
}

// Sound because a copy takes its photo's time only once all of it is written: an unfinished
// one, under the target's name or a temporary one, has the time it was last written at.
OutputRecord photoCopyRecord(const PhotoFingerprint &photo)
{
    FileState state;
    state.size = photo.size;
    state.modifiedNs = photo.modifiedNs;
    return {photo.text(), state};
}

FileState photoCopyStateOf(const struct stat &copy)
{
    FileState state;
    state.size = S_ISREG(copy.st_mode) ? qint64(copy.st_size) : -1;
    state.modifiedNs = nanosecondsOf(copy.st_mtim);
    return state;
}

// The photo's fingerprint tells whether it is still that photo, whatever the copy file's time
// (which FAT and exFAT do not keep to the nanosecond).
OutputRecord scaledCopyRecord(const PhotoFingerprint &photo, QByteArrayView fit)
{
    return {ScaledCopyMark + photo.text() + ' ' + fit.toByteArray(), {}};
}

// Whether the photo was damaged is no input: it is told again on every build.
QByteArray scaledCopyComment(const PhotoFingerprint &photo, QByteArrayView fit, bool damaged)
{
    const QByteArray record = scaledCopyRecord(photo, fit).inputs;
    return damaged ? record + DamagedMark : record;
}

std::optional<OutputRecord> scaledCopyRecordIn(const QByteArray &comment, bool &damaged)
{
    damaged = false;
    if (!comment.startsWith(ScaledCopyMark))
        return std::nullopt;
    damaged = comment.endsWith(DamagedMark);
    return OutputRecord{damaged ? comment.chopped(qsizetype(sizeof DamagedMark) - 1) : comment, {}};
}

// The index's record, where this build found the page in the state it holds (recalledFacts) or
// left it so; else the page itself, read no further than tells it from the bytes.
bool pageIsCurrent(const BuildContext &build, const QString &path, const QByteArray &bytes, quint64 hash)
{
    if (build.writesEverything())
        return false;
    bool seenMissing = false;
    if (const std::optional<OutputRecord> recorded = build.known.recordOfPage(path, seenMissing))
        return isCurrent(recorded, pageRecord(bytes.size(), hash, recorded->state), build.fileSystem);
    if (seenMissing)
        return false;
    const std::optional<QByteArray> held = startOf(build.handles.locate(path), bytes.size() + 1);
    const std::optional<OutputRecord> carried =
        held ? std::optional(pageRecord(held->size(), contentHashOf(*held))) : std::nullopt;
    return isCurrent(carried, pageRecord(bytes.size(), hash), build.fileSystem);
}

// Without the index's record a copy tells no more of its photo than the size and time it took
// from it: when they are the photo's now, it is taken for a copy of the photo as it is now.
bool photoCopyIsCurrent(const BuildContext &build, const QString &target, const QByteArray &photoName,
                        const struct stat &targetInfo, const struct stat &photoInfo)
{
    if (build.writesEverything())
        return false;
    const FileState copyState = photoCopyStateOf(targetInfo);
    const std::optional<PhotoFingerprint> madeFrom = build.known.copyMadeFrom(target);
    // The copy's state first, against the record's or the photo's size and time: on a card the
    // fingerprint reads the photo's ends.
    const PhotoFingerprint looksMadeFrom{qint64(photoInfo.st_size), nanosecondsOf(photoInfo.st_mtim), 0, 0, 0};
    if (!sameState(photoCopyRecord(madeFrom.value_or(looksMadeFrom)).state, copyState, build.fileSystem))
        return false;
    PhotoFingerprint photo;
    if (!fingerprintOf(build.photoDisks, photoName, -1, photoInfo, photo))
        return false; // the copy made instead says why, if the photo cannot be read
    const OutputRecord now{photoCopyRecord(photo).inputs, copyState};
    if (!isCurrent(photoCopyRecord(madeFrom.value_or(photo)), now, build.fileSystem))
        return false;
    build.known.rememberCopy(target, photo);
    return true;
}

ScaledCopyState scaledCopyState(const BuildContext &build, const FileInFolder &target, const PhotoFingerprint &photo,
                                QByteArrayView fit)
{
    int matched = -1;
    return scaledCopyState(build, target, photo, {fit.toByteArray()}, matched);
}

ScaledCopyState scaledCopyState(const BuildContext &build, const FileInFolder &target, const PhotoFingerprint &photo,
                                const QVector<QByteArray> &fits, int &matched)
{
    matched = -1;
    if (build.writesEverything())
        return ScaledCopyState::Due;
    bool damaged = false;
    const std::optional<QByteArray> head = startOf(target, CommentHeadBytes);
    const std::optional<OutputRecord> carried = scaledCopyRecordIn(head ? commentIn(*head) : QByteArray(), damaged);
    for (int i = 0; i < fits.size() && matched < 0; ++i) {
        if (isCurrent(carried, scaledCopyRecord(photo, fits[i]), build.fileSystem))
            matched = i;
    }
    if (matched < 0)
        return ScaledCopyState::Due;
    return damaged ? ScaledCopyState::CurrentDamaged : ScaledCopyState::Current;
}

} // namespace lumifolio
