#include "model/atomic_write.h"

#include <QSaveFile>

namespace lumifolio {

AtomicWrite writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return AtomicWrite::NotOpened;
    // With Qt 6.4, commit() puts the file in place even when bytes still buffered never reach
    // it (a full disk, a size limit): only a successful flush shows that they all arrived.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return AtomicWrite::NotWritten;
    }
    return file.commit() ? AtomicWrite::Written : AtomicWrite::NotWritten;
}

} // namespace lumifolio
