#include "album/build/album_build.h"
#include "album/files/file_state.h"
#include "album/files/file_system_traits.h"
#include "album/format/page_facts.h"
#include "album/rebuild/album_index.h"
#include "support/file_size_limit.h"
#include "support/file_stamp.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include <map>
#include <sys/stat.h>

using namespace lumifolio;

// The user's photos and the text typed into an album's pages come through every build: links
// planted among the album's folders, files at the home page's name, a full disk part-way, the
// user's own copies of pages, a damaged index, long captions, and disks that ignore letter case
// or keep coarse times.
class TestKeepsUserWork : public QObject {
    Q_OBJECT
private slots:
    void albumFolderThatIsALinkIsRefused_data();
    void albumFolderThatIsALinkIsRefused();
    void homePageReplacesOnlyAHomePage_data();
    void homePageReplacesOnlyAHomePage();
    void failedRebuildLeavesEveryPageWhole_data();
    void failedRebuildLeavesEveryPageWhole();
    void pagesCopiedByTheUserAreNeitherReadNorRemoved();
    void longCaptionSurvives();
    void disksThatIgnoreCaseOrKeepCoarseTimes_data();
    void disksThatIgnoreCaseOrKeepCoarseTimes();
};

namespace {

using Snapshot = std::map<QString, QByteArray>;

// Every file below the folder, by its path there, with what it holds; a link by where it leads.
Snapshot snapshotOf(const QString &folder)
{
    Snapshot files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink())
            files[name] = "-> " + info.symLinkTarget().toUtf8();
        else if (info.isFile()) {
            QFile file(info.filePath());
            files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
    }
    return files;
}

// disk: what the album's disk keeps, as the build would learn it on another one.
BuildOutcome build(RecordingHost &host, const AlbumRequest &request,
                   std::optional<FileSystemTraits> disk = std::nullopt)
{
    return createAlbum({request, programFolder(), disk}, host).outcome;
}

BuildOutcome build(const PhotoTree &tree, bool thumbnails = false, bool removeStale = false,
                   std::optional<FileSystemTraits> disk = std::nullopt)
{
    RecordingHost host;
    AlbumRequest request = tree.request();
    request.design.thumbnails = thumbnails;
    request.removeStale = removeStale;
    return build(host, request, disk);
}

bool holdsCaption(const PhotoTree &tree, const QString &page, const QString &caption)
{
    return readText(tree.album() + "/Pages/" + page).contains(R"(<span id="caption">)" + caption + "</span>");
}

} // namespace

void TestKeepsUserWork::albumFolderThatIsALinkIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("builtBefore");
    for (const char *folder : {"Photos", "Thumbnails", "Pages", "Sections", "Styles", "Bitmaps", "Sounds"}) {
        QTest::addRow("%s, first build", folder) << folder << false;
        QTest::addRow("%s, rebuild", folder) << folder << true;
    }
}

// A folder of the album that leads into the photo tree would have the build write its copies,
// thumbnails and pages over the user's photos. Nothing is written; the message names the link.
void TestKeepsUserWork::albumFolderThatIsALinkIsRefused()
{
    QFETCH(QString, folder);
    QFETCH(bool, builtBefore);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 64, 48);
    tree.addPhoto("Trip/b.jpg", 80, 60);
    tree.addPhoto("Home/a.jpg", 96, 72); // the same name in another folder: copied as a~2.jpg
    if (builtBefore) {
        QCOMPARE(build(tree, true), BuildOutcome::Completed);
        QVERIFY(QDir(tree.album() + "/" + folder).removeRecursively());
    } else {
        QVERIFY(QDir().mkpath(tree.album()));
    }
    const QString link = tree.album() + "/" + folder;
    QVERIFY(QFile::link(tree.photos() + "/Trip", link));
    const Snapshot photos = snapshotOf(tree.photos()), album = snapshotOf(tree.album());

    RecordingHost host;
    AlbumRequest request = tree.request();
    request.design.thumbnails = true;
    QCOMPARE(build(host, request), BuildOutcome::Failed);
    QCOMPARE(host.failures.size(), 1);
    QVERIFY2(host.failures.first().contains(link + " is a link to " + tree.photos() + "/Trip"),
             qPrintable(host.failures.first()));
    QVERIFY(snapshotOf(tree.photos()) == photos);
    QVERIFY(snapshotOf(tree.album()) == album);
}

void TestKeepsUserWork::homePageReplacesOnlyAHomePage_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("a photo") << "photo" << false;
    QTest::newRow("a text of the user's") << "text" << false;
    QTest::newRow("a link to a photo") << "link" << false;
    QTest::newRow("an album's home page") << "home page" << true;
}

// Even when the user said yes to building into a folder that holds files.
void TestKeepsUserWork::homePageReplacesOnlyAHomePage()
{
    QFETCH(QString, existing);
    QFETCH(bool, replaced);
    PhotoTree tree;
    const QString photo = tree.addPhoto("Trip/a.jpg");
    const QString homePage = tree.album() + "/album.htm";
    QVERIFY(QDir().mkpath(tree.album()));
    if (existing == "photo")
        QVERIFY(QFile::copy(photo, homePage));
    else if (existing == "text")
        tree.addFile("album/album.htm", "my notes");
    else if (existing == "link")
        QVERIFY(QFile::link(photo, homePage));
    else
        QCOMPARE(build(tree), BuildOutcome::Completed);
    const Snapshot before = snapshotOf(tree.root());

    RecordingHost host;
    host.answer = true;
    const BuildOutcome outcome = build(host, tree.request());
    QCOMPARE(outcome, replaced ? BuildOutcome::Completed : BuildOutcome::Refused);
    if (!replaced) {
        QCOMPARE(host.warnings.size(), 1);
        QVERIFY2(host.warnings.first().startsWith(homePage + " is not the home page of an album"),
                 qPrintable(host.warnings.first()));
        QCOMPARE(host.focusMoves, QList<FormField>{FormField::HomePagePath});
        QVERIFY(snapshotOf(tree.root()) == before);
    }
}

void TestKeepsUserWork::failedRebuildLeavesEveryPageWhole_data()
{
    QTest::addColumn<int>("largestFile");
    QTest::addColumn<bool>("thumbnails");
    // Pages are 2.3-2.6 KB here, section pages 0.8-2.3 KB: each limit stops the
    // build at another place.
    for (const int bytes : {1000, 1200, 2200, 2500, 2560}) {
        QTest::addRow("files up to %d bytes", bytes) << bytes << false;
        QTest::addRow("files up to %d bytes, thumbnails", bytes) << bytes << true;
    }
}

// A full disk (here a limit on the size of files written) while every page is written again:
// each page is after it as it was before or as the build meant it, none cut or of two builds,
// no unfinished file is left, and the next build keeps the typed caption.
void TestKeepsUserWork::failedRebuildLeavesEveryPageWhole()
{
    QFETCH(int, largestFile);
    QFETCH(bool, thumbnails);
    PhotoTree tree;
    for (const char *name : {"a", "b", "c", "d", "e", "f", "g"})
        tree.addPhoto(QString("Trip/%1.jpg").arg(name));
    tree.addPhoto("Home/z.jpg");
    QCOMPARE(build(tree, thumbnails), BuildOutcome::Completed);
    QVERIFY(typeCaption(tree.album(), "c", "Typed by hand, the only copy"));
    const Snapshot before = snapshotOf(tree.album());

    AlbumRequest retitled = tree.request();
    retitled.albumTitle = "Another title, on every page";
    retitled.design.thumbnails = thumbnails;
    RecordingHost host;
    {
        const FileSizeLimit limit(largestFile);
        QVERIFY(limit.active());
        QCOMPARE(build(host, retitled), BuildOutcome::Failed);
    }
    QVERIFY2(host.failures.first().contains("File too large"), qPrintable(host.failures.first()));
    const Snapshot failed = snapshotOf(tree.album());
    RecordingHost again;
    QCOMPARE(build(again, retitled), BuildOutcome::Completed);
    const Snapshot after = snapshotOf(tree.album());

    for (const auto &[name, bytes] : failed) {
        QVERIFY2(!name.endsWith(".part"), qPrintable(name));
        if (!name.endsWith(".htm"))
            continue;
        const auto old = before.find(name), meant = after.find(name);
        QVERIFY2((old != before.end() && old->second == bytes) || (meant != after.end() && meant->second == bytes),
                 qPrintable(name));
    }
    QVERIFY(holdsCaption(tree, "c.htm", "Typed by hand, the only copy"));
    QVERIFY(holdsCaption(tree, "c$H.htm", "Typed by hand, the only copy"));
}

// A copy of a photo's page that the user keeps in Pages (a backup, say, with an older caption)
// is not the photo's page: its caption never wins over the page's own, and it is never removed,
// not even with the photo gone.
void TestKeepsUserWork::pagesCopiedByTheUserAreNeitherReadNorRemoved()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString b = tree.addPhoto("Trip/b.jpg");
    QCOMPARE(build(tree), BuildOutcome::Completed);
    const QString pages = tree.album() + "/Pages/";
    for (const QString &stem : {QString("a"), QString("b")}) {
        QVERIFY(typeCaption(tree.album(), stem, "Older caption"));
        for (const QString &twin : {QString(), QString("$H")})
            QVERIFY(QFile::copy(pages + stem + twin + ".htm", pages + stem + "_backup" + twin + ".htm"));
        QVERIFY(replaceInFile(pages + stem + ".htm", "Older caption", "Newer caption"));
        QVERIFY(replaceInFile(pages + stem + "$H.htm", "Older caption", "Newer caption"));
    }
    QVERIFY(QFile::remove(b));
    QCOMPARE(build(tree, false, true), BuildOutcome::Completed);
    QVERIFY(holdsCaption(tree, "a.htm", "Newer caption"));
    QVERIFY(holdsCaption(tree, "a$H.htm", "Newer caption"));
    QVERIFY(!QFile::exists(pages + "b.htm") && !QFile::exists(tree.album() + "/Photos/b.jpg"));
    for (const char *copy : {"a_backup.htm", "a_backup$H.htm", "b_backup.htm", "b_backup$H.htm"})
        QVERIFY2(QFile::exists(pages + copy), qPrintable(copy));
}

// Longer than anything a build read at once before; twice, so that the second build takes it
// from the index of the first.
void TestKeepsUserWork::longCaptionSurvives()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    QCOMPARE(build(tree), BuildOutcome::Completed);
    const QString caption = QString("Noël à la mer, ").repeated(20000); // 300,000 characters
    QVERIFY(typeCaption(tree.album(), "a", caption));
    for (int round = 0; round < 2; ++round) {
        tree.addPhoto(QString("Trip/0%1.jpg").arg(round)); // a's pages change: they are written again
        QCOMPARE(build(tree), BuildOutcome::Completed);
        QVERIFY(holdsCaption(tree, "a.htm", caption));
        QVERIFY(holdsCaption(tree, "a$H.htm", caption));
    }
}

void TestKeepsUserWork::disksThatIgnoreCaseOrKeepCoarseTimes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("timeStepNs");
    QTest::addColumn<bool>("ignoresCase");
    QTest::newRow("photo renamed in case, disk ignoring it") << "rename photo" << qint64(1) << true;
    QTest::newRow("folder renamed in case, disk ignoring it") << "rename folder" << qint64(1) << true;
    QTest::newRow("copies' times kept to 2 s") << "coarse copies" << qint64(2'000'000'000) << true;
    QTest::newRow("page's state kept through an edit") << "same state" << qint64(2'000'000'000) << true;
    QTest::newRow("page's state kept, to 10 ms") << "same state" << qint64(10'000'000) << false;
}

// As exFAT and FAT are, told to the build as it would learn them there: names differing only
// in case are one file, and a file's times are kept coarsely, with no change time of their own.
void TestKeepsUserWork::disksThatIgnoreCaseOrKeepCoarseTimes()
{
    QFETCH(QString, change);
    QFETCH(qint64, timeStepNs);
    QFETCH(bool, ignoresCase);
    const FileSystemTraits disk{ignoresCase, timeStepNs, false};
    PhotoTree tree;
    tree.addPhoto("Trip/IMG_0001.JPG");
    tree.addPhoto("Trip/IMG_0002.JPG");
    QCOMPARE(build(tree, true, false, disk), BuildOutcome::Completed);
    QCOMPARE(build(tree, true, false, disk), BuildOutcome::Completed);
    const QString album = tree.album();
    if (change == "rename photo") {
        // On such a disk the old names stay with the files the new build writes.
        QVERIFY(QFile::rename(tree.photos() + "/Trip/IMG_0001.JPG", tree.photos() + "/Trip/img_0001.jpg"));
        QCOMPARE(build(tree, true, true, disk), BuildOutcome::Completed);
        for (const char *file : {"Pages/IMG_0001.htm", "Pages/IMG_0001$H.htm", "Photos/IMG_0001.JPG",
                                 "Thumbnails/IMG_0001.JPG", "Pages/img_0001.htm", "Photos/img_0001.jpg"})
            QVERIFY2(QFile::exists(album + "/" + file), qPrintable(file));
    } else if (change == "rename folder") {
        QVERIFY(QFile::rename(tree.photos() + "/Trip", tree.photos() + "/trip"));
        QCOMPARE(build(tree, true, true, disk), BuildOutcome::Completed);
        for (const char *file : {"Sections/Trip.htm", "Sections/TripTN.htm", "Sections/trip.htm"})
            QVERIFY2(QFile::exists(album + "/" + file), qPrintable(file));
    } else if (change == "coarse copies") {
        // The copies' times as such a disk keeps them: whole even seconds.
        for (const char *copy : {"/Photos/IMG_0001.JPG", "/Photos/IMG_0002.JPG"})
            setTime(album + copy, QFileInfo(album + copy).lastModified().toSecsSinceEpoch() / 2 * 2);
        const Stamp copy = stampOf(album + "/Photos/IMG_0001.JPG");
        const Stamp thumbnail = stampOf(album + "/Thumbnails/IMG_0001.JPG");
        QCOMPARE(build(tree, true, false, disk), BuildOutcome::Completed);
        QVERIFY(stampOf(album + "/Photos/IMG_0001.JPG") == copy);
        QVERIFY(stampOf(album + "/Thumbnails/IMG_0001.JPG") == thumbnail);
    } else {
        // An edit that leaves the page's state as the index recorded it, which such a disk can:
        // the index then holds what the page no longer does.
        const QString page = album + "/Pages/IMG_0001.htm";
        const QByteArray before = packFacts(factsOfPage(readText(page)));
        QVERIFY(typeCaption(album, "IMG_0001", "Typed on the card"));
        setTime(page, QDateTime::currentSecsSinceEpoch() - 60);
        struct stat info {};
        QVERIFY(::lstat(QFile::encodeName(page).constData(), &info) == 0);
        const PageIndex index{{"Pages/IMG_0001.htm", IndexedPage{stateOf(info), 0, before, true}}};
        QTest::qSleep(IndexSettleMilliseconds + 30); // the index keeps only pages that settled
        saveAlbumIndex(album, index);
        tree.addPhoto("Trip/IMG_0000.JPG");
        QCOMPARE(build(tree, true, false, disk), BuildOutcome::Completed);
        QVERIFY(holdsCaption(tree, "IMG_0001.htm", "Typed on the card"));
    }
}

QTEST_GUILESS_MAIN(TestKeepsUserWork)
#include "test_keeps_user_work.moc"
