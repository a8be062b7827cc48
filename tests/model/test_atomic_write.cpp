/*
 * Checks that writeFileAtomically either replaces a file completely or leaves the folder as it
 * was. One test overwrites a longer file and tries a missing folder. The other runs once for each
 * row of its data slot, makes the write fail under a file size limit, and then examines the
 * result, the old bytes and the folder listing.
 */
#include "model/atomic_write.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumifolio;

class TestAtomicWrite : public QObject {
    Q_OBJECT
private slots:
    void replacesTheFileWhole();
    void fullDiskLeavesTheOldFile_data();
    void fullDiskLeavesTheOldFile();
};

namespace {

// Lies between the 500 old bytes and the smallest new content, 3000, so every row's write must hit
// it.
constexpr rlim_t Limit = 1024;

// A file that can't be opened reads as empty, so callers needing the difference check existence
// separately.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestAtomicWrite::replacesTheFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/page.htm";
    QVERIFY(writeFile(path, QByteArray(5000, 'o')));
    QCOMPARE(writeFileAtomically(path, "new"), AtomicWrite::Written);
    QCOMPARE(bytesOf(path), QByteArray("new"));
    QCOMPARE(writeFileAtomically(dir.path() + "/no such folder/page.htm", "new"), AtomicWrite::NotOpened);
}

void TestAtomicWrite::fullDiskLeavesTheOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("existed");
    // Below the file's write buffer, the bytes reach the disk only when the file is closed.
    QTest::newRow("buffered, over a file") << 3000 << true;
    QTest::newRow("buffered, new file") << 3000 << false;
    QTest::newRow("beyond the buffer, over a file") << 100000 << true;
}

void TestAtomicWrite::fullDiskLeavesTheOldFile()
{
    QFETCH(int, size);
    QFETCH(bool, existed);
    QTemporaryDir dir;
    const QString path = dir.path() + "/page.htm";
    const QByteArray old(500, 'o');
    if (existed)
        QVERIFY(writeFile(path, old));
    AtomicWrite outcome;
    {
        // The limit is confined to this block, after the old file is written and before the checks
        // run.
        FileSizeLimit full(Limit);
        QVERIFY(full.active());
        outcome = writeFileAtomically(path, QByteArray(size, 'n'));
    }
    QCOMPARE(outcome, AtomicWrite::NotWritten);
    QCOMPARE(QFile::exists(path), existed);
    QCOMPARE(bytesOf(path), existed ? old : QByteArray());
    // Hidden entries are listed too, so a leftover temporary file would show up here.
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(left, existed ? QStringList{"page.htm"} : QStringList());
}

QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "test_atomic_write.moc"
