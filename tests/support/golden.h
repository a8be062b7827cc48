#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

// Expected output kept as files under tests/<folder>/golden/ and compared byte for byte, line
// ends included. With LUMIFOLIO_UPDATE_GOLDEN=1 in the environment (scripts/update_golden.sh)
// the output is written there instead, for the change to be read in `git diff` before it is
// committed.

// Empty when the file holds exactly these bytes; else what differs (the first line that does,
// or the file missing).
QString goldenDifference(const QString &goldenFile, const QByteArray &actual);
// The same for a file the program wrote.
QString goldenFileDifference(const QString &goldenFile, const QString &written);

#ifdef LUMIFOLIO_GOLDEN_DIR
// The golden file of that name, in the golden/ folder beside the test's source.
inline QString golden(const QString &name)
{
    return QStringLiteral(LUMIFOLIO_GOLDEN_DIR "/") + name;
}
#endif

} // namespace lumifolio
