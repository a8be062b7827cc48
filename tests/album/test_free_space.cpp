#include "album/build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QtTest>

#include <dlfcn.h>
#include <optional>
#include <sys/statvfs.h>

using namespace lumifolio;

namespace {

// What the album's file system reports of its room, in place of the system's answer.
std::optional<struct statvfs> reportedRoom;

} // namespace

// Stands in for the system's statvfs in this program, so that a test can be on a file system
// of its choosing.
extern "C" int statvfs(const char *__restrict path, struct statvfs *__restrict room) noexcept
{
    if (reportedRoom) {
        *room = *reportedRoom;
        return 0;
    }
    using Statvfs = int (*)(const char *, struct statvfs *);
    static const auto System = reinterpret_cast<Statvfs>(::dlsym(RTLD_NEXT, "statvfs"));
    return System(path, room);
}

class TestFreeSpace : public QObject {
    Q_OBJECT
private slots:
    void roomIsCheckedWhereTheFileSystemTells_data();
    void roomIsCheckedWhereTheFileSystemTells();
};

void TestFreeSpace::roomIsCheckedWhereTheFileSystemTells_data()
{
    QTest::addColumn<qulonglong>("blocks");
    QTest::addColumn<qulonglong>("freeBlocks");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QString>("told"); // how the message ends
    QTest::newRow("room enough") << 1000000ULL << 500000ULL << true << "";
    QTest::newRow("full") << 1000000ULL << 0ULL << false << "and less than 1 MB is free.";
    // 0.9 MB is not "0 MB"; what is free is never rounded up.
    QTest::newRow("under a megabyte free") << 1000000ULL << 230ULL << false << "and less than 1 MB is free.";
    QTest::newRow("megabytes free") << 1000000ULL << 767ULL << false << "it needs about 4 MB, and 2 MB are free.";
    // Some FUSE file systems report no size at all: nothing to go by.
    QTest::newRow("no block counts") << 0ULL << 0ULL << true << "";
}

void TestFreeSpace::roomIsCheckedWhereTheFileSystemTells()
{
    QFETCH(qulonglong, blocks);
    QFETCH(qulonglong, freeBlocks);
    QFETCH(bool, built);
    QFETCH(QString, told);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    // Room for the pages, not for this photo.
    tree.addFile("photos/Trip/b.jpg", QByteArray(3 * 1024 * 1024, 'b'));
    struct statvfs room {};
    room.f_bsize = room.f_frsize = 4096;
    room.f_blocks = blocks;
    room.f_bfree = room.f_bavail = freeBlocks;
    reportedRoom = room;
    RecordingHost host;
    AlbumRequest request = tree.request();
    const BuildOutcome outcome = createAlbum({request, programFolder()}, host).outcome;
    reportedRoom.reset();
    QCOMPARE(outcome, built ? BuildOutcome::Completed : BuildOutcome::Failed);
    if (!built)
        QVERIFY2(host.failures.value(0).startsWith("There is not enough free space in")
                     && host.failures.value(0).section("\n", 0, 0).endsWith(told),
                 qPrintable(host.failures.value(0)));
}

QTEST_GUILESS_MAIN(TestFreeSpace)
#include "test_free_space.moc"
