/*
 * Compares output with a stored file byte for byte and words the first line that differs or, when
 * the environment asks for it, stores the output instead. Output already on disk is read into
 * memory first and then takes the same path, so both entry points obey the update switch.
 */
#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace lumifolio {

namespace {

QByteArray readAll(const QString &path, bool *read)
{
    QFile file(path);
    *read = file.open(QIODevice::ReadOnly);
    return *read ? file.readAll() : QByteArray();
}

bool rewrite(const QString &goldenFile, const QByteArray &actual)
{
    QFile file(goldenFile);
    // The folder is made first, since opening a file does not create it. A short write counts as a
    // failure.
    return QDir().mkpath(QFileInfo(goldenFile).path()) && file.open(QIODevice::WriteOnly)
        && file.write(actual) == actual.size();
}

// A line as a reader can compare it: a CR shown as \r, so that line ends that differ show.
QString shown(const QByteArray &line)
{
    return QString::fromUtf8(line).replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> expectedLines = expected.split('\n');
    const QList<QByteArray> actualLines = actual.split('\n');
    for (qsizetype i = 0; i < qMax(expectedLines.size(), actualLines.size()); ++i) {
        const QByteArray want = expectedLines.value(i, "(no line)");
        const QByteArray got = actualLines.value(i, "(no line)");
        if (want != got)
            return QStringLiteral("line %1:\n  %2\nexpected\n  %3").arg(i + 1).arg(shown(got), shown(want));
    }
    return QString();
}

} // namespace

QString goldenDifference(const QString &goldenFile, const QByteArray &actual)
{
    if (qEnvironmentVariableIntValue("LUMIFOLIO_UPDATE_GOLDEN") == 1) {
        if (!rewrite(goldenFile, actual))
            return QStringLiteral("could not write ") + goldenFile;
        return QString();
    }
    bool read = false;
    const QByteArray expected = readAll(goldenFile, &read);
    // An empty golden file is a valid expectation, so the flag tells a failed read, not the empty
    // bytes.
    if (!read)
        return goldenFile + QStringLiteral(" is missing (scripts/update_golden.sh writes it)");
    if (expected == actual)
        return QString();
    return goldenFile + QStringLiteral(" differs at ") + firstDifference(expected, actual);
}

QString goldenFileDifference(const QString &goldenFile, const QString &written)
{
    bool read = false;
    const QByteArray actual = readAll(written, &read);
    if (!read)
        return written + QStringLiteral(" could not be read");
    return goldenDifference(goldenFile, actual);
}

} // namespace lumifolio
