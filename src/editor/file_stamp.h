#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

// What a file held when the editor loaded it, to tell later whether it has changed on disk
// since. The content is compared, not the time: a rebuild within the same second is still
// seen, and a file rewritten with the very same bytes is no change.
class FileStamp {
public:
    FileStamp() = default;
    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &other) const { return exists_ == other.exists_ && digest_ == other.digest_; }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

private:
    bool exists_ = false;
    QByteArray digest_;
};

} // namespace lumifolio
