#pragma once

#include "album/files/file_state.h"
#include "album/files/file_system_traits.h"
#include "album/rebuild/photo_fingerprint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <optional>

struct stat;

namespace lumifolio {

struct BuildContext;
struct FileInFolder;

// Whether a rebuild may leave an output as it is (a page, a photo's copy, a web-sized copy, a
// thumbnail), decided here for every kind by one rule: an output is current when a record of it
// holds the fingerprint of the inputs it would be made from now (its source's state, the
// options that shape it) and the state its own file is in now. The record is the album index's
// where it has one; else the one the output carries itself, which moves with the album: a page
// its bytes, a photo's copy the size and time it took from its photo, a scaled copy the comment
// it was written with. A build that writes every file (WriteMode) finds none current.
struct OutputRecord {
    QByteArray inputs;
    // As far as the output's kind keeps it; empty where the record lies inside the output,
    // which no edit can leave in place unseen.
    FileState state;
};

// Whether the states are the same, the modification times as far as the album's disk keeps them.
bool sameState(const FileState &recorded, const FileState &now, const FileSystemTraits &disk);

// The rule.
bool isCurrent(const std::optional<OutputRecord> &record, const OutputRecord &now, const FileSystemTraits &disk);

// What each kind's record holds.
// A page: its content, by size and hash (contentHashOf), for what a page is made from shows
// whole in its text; and its file's state, where the index keeps it.
OutputRecord pageRecord(qsizetype size, quint64 contentHash, const FileState &state = {});
// A photo's copy: the fingerprint of its photo, and the size and time it takes from it.
OutputRecord photoCopyRecord(const PhotoFingerprint &photo);
FileState photoCopyStateOf(const struct stat &copy);
// A web-sized copy or a thumbnail: its photo's fingerprint and how it was sized ("height 120"),
// as the comment it carries spells them.
OutputRecord scaledCopyRecord(const PhotoFingerprint &photo, QByteArrayView fit);
// The comment a scaled copy carries, and the record it holds; damaged tells that the copy was
// made of a photo whose picture data was readable only in part.
QByteArray scaledCopyComment(const PhotoFingerprint &photo, QByteArrayView fit, bool damaged);
std::optional<OutputRecord> scaledCopyRecordIn(const QByteArray &comment, bool &damaged);

// The rule asked for each kind, with its record found where it is kept.
// Whether the file holds the page already: these bytes, of this hash.
bool pageIsCurrent(const BuildContext &build, const QString &path, const QByteArray &bytes, quint64 hash);
// Whether the target is a finished copy of the photo as it is now; a current one is remembered
// so for the next build. The photo's fingerprint is taken only of a copy whose state may be
// current: on a card it reads the photo's ends.
bool photoCopyIsCurrent(const BuildContext &build, const QString &target, const QByteArray &photoName,
                        const struct stat &targetInfo, const struct stat &photoInfo);

enum class ScaledCopyState { Due, Current, CurrentDamaged };
ScaledCopyState scaledCopyState(const BuildContext &build, const FileInFolder &target, const PhotoFingerprint &photo,
                                QByteArrayView fit);
// The same for a copy that may have been made in any of several ways: matched is the index of
// the fit its record holds, -1 for none.
ScaledCopyState scaledCopyState(const BuildContext &build, const FileInFolder &target, const PhotoFingerprint &photo,
                                const QVector<QByteArray> &fits, int &matched);

} // namespace lumifolio
