#pragma once

#include "album/files/file_state.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumifolio {

class AlbumHandles;
struct FileInFolder;

// Files of the album are written so that whatever stops a build (a full disk, Cancel, a
// crash) leaves each one as it was or as the build meant it, never cut short or half old: a
// page may hold the only copy of a caption the user typed. A file that exists is written in
// full under a temporary name beside it and renamed over it; a new one is written under its
// own name and removed again when the write fails. Files are reached inside the open album
// folders (album_handles.h), and a link at a file's name is replaced, never written through.

// Up to size bytes of the open file from offset on, fewer at its end; -1 with errno set on
// failure.
qsizetype readAt(int fd, char *into, qsizetype size, qint64 offset);

// Up to atMost bytes from the start of the plain file, fewer at its end; none when there is no
// plain file there or it cannot be read. Never through a link.
std::optional<QByteArray> startOf(const FileInFolder &file, qsizetype atMost);

// Makes the file at the path hold the bytes, as above; the state of the file written. Throws
// BuildFailure naming the file and the system's reason.
FileState replaceFile(const AlbumHandles &handles, const QString &path, const QByteArray &bytes);

// A file rewritten in pieces over a build: each piece is compared with what the file holds at
// its place, and only from the first that differs is a new file written, beside it under a
// temporary name, starting with the old one's bytes before that place. commit() puts it in
// place; a file whose every piece was there already and that is no longer is left untouched.
// Dropped before its commit, it leaves the old file as it was. Throws BuildFailure.
class RewrittenFile {
public:
    // compare false: the file is written whatever it holds.
    RewrittenFile(const AlbumHandles &handles, const QString &path, bool compare);
    ~RewrittenFile();
    RewrittenFile(RewrittenFile &&other) noexcept;
    RewrittenFile(const RewrittenFile &) = delete;
    RewrittenFile &operator=(const RewrittenFile &) = delete;
    RewrittenFile &operator=(RewrittenFile &&) = delete;

    void append(const QByteArray &bytes);
    void commit();

private:
    void stage();
    [[noreturn]] void fail(int error) const;

    const AlbumHandles *handles_;
    QString path_;
    qint64 offset_ = 0;   // bytes placed so far
    bool same_ = true;    // whether the old file holds all of them already
    bool staged_ = false; // whether the temporary file holds them instead
    bool done_ = false;   // committed, or moved from
};

// The name a file is written under before it is renamed to the target, beside it: hidden,
// so that a stopped build's leftover does not show, and removed by the next build.
QByteArray temporaryNameOf(const QByteArray &target);

// Puts the whole file under the temporary name in the place of the one of the name, in one
// step: a reader finds the old file or the new one. 0, or the reason it could not.
int putInPlace(int folder, const QByteArray &temporary, const QByteArray &name);

// The file an album folder keeps for replacing files; removed when the build ends.
inline constexpr char SpareName[] = ".lumifolio-spare.part";

// A new, empty file of the name in the folder, replacing any file (or link) there; -1 with errno
// set when it cannot be made.
int createFreshAt(int folder, const QByteArray &name);

} // namespace lumifolio
