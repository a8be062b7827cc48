#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

enum class AtomicWrite { Written, NotOpened, NotWritten };

// Replaces the file at path with these bytes all at once. The file is replaced only when
// every byte has reached the new file; on any failure the old file stays as it was (or no
// file appears) and no temporary file is left behind.
AtomicWrite writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace lumifolio
