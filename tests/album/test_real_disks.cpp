#include "album/build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumifolio;

// The album on the disks users make them on, mounted for the test: an exFAT memory card (through
// FUSE, as Debian mounts one), and a small disk that fills up. Mounting needs root and the
// system's tools; without them each test is skipped, saying why. The same cases run everywhere
// in a portable form (test_keeps_user_work).
class TestRealDisks : public QObject {
    Q_OBJECT
private slots:
    void exFatCard();
    void renamesInCaseKeepTypedText_data();
    void renamesInCaseKeepTypedText();
    void photosOnACardAreCopiedAgainOnlyWhenChanged();
    void fullDisk();
};

namespace {

// Runs a system command; its error text, empty when it succeeded.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString();
}

// A file system mounted on a folder of the tree for as long as it lives.
class MountedDisk {
public:
    // kind "exfat" (an image of sizeMb through a loop device and FUSE) or "tmpfs" (of sizeMb).
    MountedDisk(const QString &kind, const QString &folder, int sizeMb) : folder_(folder)
    {
        if (::geteuid() != 0) {
            why_ = "mounting a disk needs root";
            return;
        }
        QDir().mkpath(folder);
        if (kind == "tmpfs") {
            why_ = run("mount", {"-t", "tmpfs", "-o", QString("size=%1m").arg(sizeMb), "tmpfs", folder});
        } else {
            for (const char *tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup"}) {
                if (QStandardPaths::findExecutable(tool).isEmpty()) {
                    why_ = QString(tool) + " is not installed";
                    return;
                }
            }
            image_ = folder + ".img";
            QFile file(image_);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(sizeMb) << 20)) {
                why_ = "no room for the disk's image";
                return;
            }
            file.close();
            why_ = run("mkfs.exfat", {image_});
            if (why_.isEmpty())
                why_ = attachLoop();
            if (why_.isEmpty())
                why_ = run("mount.exfat-fuse", {loop_, folder});
        }
        mounted_ = why_.isEmpty();
    }
    ~MountedDisk()
    {
        if (mounted_)
            run("umount", {folder_});
        if (!loop_.isEmpty())
            run("losetup", {"-d", loop_});
    }
    MountedDisk(const MountedDisk &) = delete;
    MountedDisk &operator=(const MountedDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString whyNot() const { return why_; }

private:
    QString attachLoop()
    {
        QProcess process;
        process.start("losetup", {"-f", "--show", image_});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return "no loop device: " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        loop_ = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        return QString();
    }

    QString folder_, image_, loop_, why_;
    bool mounted_ = false;
};

BuildOutcome build(const AlbumRequest &asked, bool removeStale = false)
{
    RecordingHost host;
    AlbumRequest request = asked;
    request.removeStale = removeStale;
    const BuildOutcome outcome = createAlbum({request, programFolder()}, host).outcome;
    if (outcome != BuildOutcome::Completed)
        qInfo() << host.failures << host.warnings;
    return outcome;
}

// Fills the disk once the build writes the photos' pages, past the checks of free space before
// it, as another program writing there would.
class FillingHost : public RecordingHost {
public:
    explicit FillingHost(const QString &filler) : filler_(filler) {}
    void progress(const QString &line, int done, int total) override
    {
        RecordingHost::progress(line, done, total);
        if (filled_ || !line.startsWith("Copying: "))
            return;
        filled_ = true;
        QFile file(filler_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
        file.close();
    }

private:
    QString filler_;
    bool filled_ = false;
};

qint64 modifiedNs(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0
        ? qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec
        : -1;
}

} // namespace

// A rebuild with nothing changed writes nothing; a caption typed in a page that keeps its size
// and time is kept; a photo renamed only in case keeps its pages.
void TestRealDisks::exFatCard()
{
    PhotoTree tree;
    const MountedDisk card("exfat", tree.album(), 64);
    if (!card.mounted())
        QSKIP(qPrintable("No exFAT disk: " + card.whyNot()));
    tree.addPhoto("Trip/IMG_0001.JPG");
    tree.addPhoto("Trip/IMG_0002.JPG");
    AlbumRequest request = tree.request();
    request.design.thumbnails = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString album = tree.album();
    const QStringList kept{"/Photos/IMG_0001.JPG", "/Thumbnails/IMG_0001.JPG", "/Pages/IMG_0001.htm"};
    QList<qint64> times;
    for (const QString &file : kept)
        times << modifiedNs(album + file);
    QTest::qSleep(1100); // a file written again would have another time
    QCOMPARE(build(request), BuildOutcome::Completed);
    for (qsizetype i = 0; i < kept.size(); ++i)
        QVERIFY2(modifiedNs(album + kept[i]) == times[i], qPrintable(kept[i]));

    // Same length as the empty span it fills: the page keeps its size, and then its time.
    const QString page = album + "/Pages/IMG_0001.htm";
    const qint64 pageTime = modifiedNs(page);
    QVERIFY(replaceInFile(page, R"(<span id="caption"></span>)", R"(<span id="caption">Hi</span>)"));
    QVERIFY(replaceInFile(page, R"(<html lang="en">)", R"(<html lang="">)"));
    const struct timespec old[2] = {{pageTime / 1000000000, pageTime % 1000000000},
                                    {pageTime / 1000000000, pageTime % 1000000000}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), old, 0) == 0);
    tree.addPhoto("Trip/IMG_0003.JPG"); // IMG_0002's neighbour changes; IMG_0001's pages are read
    QCOMPARE(build(request), BuildOutcome::Completed);
    QVERIFY(readText(page).contains(R"(<span id="caption">Hi</span>)"));

    QVERIFY(QFile::rename(tree.photos() + "/Trip/IMG_0002.JPG", tree.photos() + "/Trip/img_0002.jpg"));
    QCOMPARE(build(request, true), BuildOutcome::Completed);
    for (const char *file :
         {"/Pages/img_0002.htm", "/Pages/img_0002$H.htm", "/Photos/img_0002.jpg", "/Thumbnails/img_0002.jpg"})
        QVERIFY2(QFile::exists(album + file), qPrintable(file));
}

void TestRealDisks::renamesInCaseKeepTypedText_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("removeStale");
    for (const bool removeStale : {false, true}) {
        const char *stale = removeStale ? ", --remove-stale" : "";
        QTest::addRow("folder trip to Trip%s", stale) << "trip"
                                                      << "Trip" << removeStale;
        QTest::addRow("photo .jpg to .JPG%s", stale) << "trip/IMG_0001.jpg"
                                                     << "trip/IMG_0001.JPG" << removeStale;
    }
}

// exFAT through FUSE gives every name looked up an inode number of its own; the build must
// still find that the card ignores letter case, or a rename in case loses the typed caption and
// counts the section's new pages as the old ones, stale.
void TestRealDisks::renamesInCaseKeepTypedText()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, removeStale);
    PhotoTree tree;
    const MountedDisk card("exfat", tree.album(), 64);
    if (!card.mounted())
        QSKIP(qPrintable("No exFAT disk: " + card.whyNot()));
    tree.addPhoto("trip/IMG_0001.jpg");
    tree.addPhoto("trip/IMG_0002.jpg");
    const AlbumRequest request = tree.request();
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString album = tree.album();
    QVERIFY(typeCaption(album, "IMG_0001", "Noël at the lake"));
    QVERIFY(QDir(tree.photos()).rename(from, to));
    QCOMPARE(build(request, removeStale), BuildOutcome::Completed);
    for (const char *page : {"/Pages/IMG_0001.htm", "/Pages/IMG_0001$H.htm"})
        QVERIFY2(readText(album + page).contains("Noël at the lake"), page);
    const QString section = to.section('/', 0, 0);
    for (const QString &file : {"/Sections/" + section + ".htm", "/Sections/" + section + "TN.htm",
                                QString("/Photos/IMG_0001.jpg"), QString("/Pages/IMG_0002.htm")})
        QVERIFY2(QFile::exists(album + file), qPrintable(file));
    QVERIFY(readText(album + "/album.htm").contains("Sections\\" + section + ".htm"));
}

// A card keeps no change time, and through FUSE no lasting inode number: what tells a photo
// there edited in place is a hash of its ends. Unchanged, its copies are left as they are.
void TestRealDisks::photosOnACardAreCopiedAgainOnlyWhenChanged()
{
    PhotoTree tree;
    const MountedDisk card("exfat", tree.photos(), 16);
    if (!card.mounted())
        QSKIP(qPrintable("No exFAT disk: " + card.whyNot()));
    const QByteArray upright = jpegWithOrientation(80, 60, 1), turned = jpegWithOrientation(80, 60, 6);
    const QString photo = tree.addFile("photos/Trip/a.jpg", upright);
    AlbumRequest request = tree.request();
    request.design.thumbnails = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString copy = tree.album() + "/Photos/a.jpg", thumbnail = tree.album() + "/Thumbnails/a.jpg";
    const qint64 copyTime = modifiedNs(copy), thumbnailTime = modifiedNs(thumbnail);
    QTest::qSleep(20);
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(modifiedNs(copy), copyTime);
    QCOMPARE(modifiedNs(thumbnail), thumbnailTime);

    const qint64 photoTime = modifiedNs(photo);
    QVERIFY(editInPlace(photo, turned));
    QCOMPARE(modifiedNs(photo), photoTime);
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(readBytes(copy), turned);
    QCOMPARE(QImageReader(thumbnail).size(), QSize(53, 70));
}

// The disk fills up while every page is written again: the typed caption is still there, and
// once there is room the build completes with it.
void TestRealDisks::fullDisk()
{
    PhotoTree tree;
    const MountedDisk disk("tmpfs", tree.album(), 1);
    if (!disk.mounted())
        QSKIP(qPrintable("No small disk: " + disk.whyNot()));
    for (int i = 1; i <= 20; ++i)
        tree.addPhoto(QString("Trip/IMG_%1.JPG").arg(i, 4, 10, QChar('0')));
    AlbumRequest request = tree.request();
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString page = tree.album() + "/Pages/IMG_0010.htm";
    // A page just short of two blocks of the disk, which the longer title makes longer.
    const QString caption = "Typed, and nowhere else. " + QString(8150 - QFileInfo(page).size(), 'x');
    QVERIFY(typeCaption(tree.album(), "IMG_0010", caption));
    const QString before = readText(page);
    QVERIFY(before.size() > 8100 && before.size() < 8192);
    request.albumTitle = "A longer title that every page of the album now shows";
    FillingHost host(tree.album() + "/filler");
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Failed);
    QVERIFY2(host.failures.first().contains("No space left on device"), qPrintable(host.failures.first()));
    QCOMPARE(readText(page), before);
    const QString filler = tree.album() + "/filler";
    QVERIFY(QFile::remove(filler));
    QCOMPARE(build(request), BuildOutcome::Completed);
    QVERIFY(readText(page).contains(R"(<span id="caption">)" + caption + "</span>"));
    QVERIFY(readText(page).contains("A longer title"));
}

QTEST_GUILESS_MAIN(TestRealDisks)
#include "test_real_disks.moc"
