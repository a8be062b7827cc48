/*
 * Digests a file's content with SHA-256.
 */
#include "editor/file_stamp.h"

#include <QCryptographicHash>
#include <QFile>

namespace lumifolio {

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return stamp;
    // Set only after a full read: a missing or unreadable file equals a default stamp, while an
    // empty file does not.
    stamp.exists_ = true;
    stamp.digest_ = hash.result();
    return stamp;
}

} // namespace lumifolio
