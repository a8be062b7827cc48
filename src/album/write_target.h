#pragma once

#include "album/file_state.h"

#include <QByteArray>
#include <QString>

namespace lumifolio {

// Whether the file at the path holds exactly these bytes. Only reads, and never through a
// link: a link is not the album's file, whatever it leads to.
bool FileHolds(const QString &path, const QByteArray &bytes);

// A file of the album, open for reading and writing in place and created empty when missing.
// A symbolic link, or anything else that is not a plain file, at the path is replaced by a new
// file: whatever a link leads to outside the album stays untouched. Every failure throws
// BuildFailure naming the file and the system's reason.
class TargetFile {
public:
    explicit TargetFile(const QString &path);
    ~TargetFile(); // closes without a word: close() is the way out that reports
    TargetFile(const TargetFile &) = delete;
    TargetFile &operator=(const TargetFile &) = delete;

    qint64 size() const { return size_; }
    // Whether the file holds these bytes at the offset; reads nothing when it is too short.
    bool holds(qint64 offset, const QByteArray &bytes) const;
    // Writes the bytes at the offset, over what was there.
    void write(qint64 offset, const QByteArray &bytes);
    // Cuts off whatever lies past the size.
    void cutAt(qint64 size);
    // The file's state as the writes so far left it.
    FileState state() const;
    void close();

private:
    [[noreturn]] void fail(int error) const;

    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
};

} // namespace lumifolio
