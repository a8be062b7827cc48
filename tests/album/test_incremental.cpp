/*
 * Builds small albums, changes a source, a setting or an album file, builds again and checks which
 * files were replaced and what they hold. Stamps taken between the two builds show what was
 * written, and a full build into an empty folder serves as the reference for the bytes. The order
 * matters: build, age the pages, take the stamps, make the change, rebuild, compare. The last
 * tests put links or half-written copies in the album, or cap the file size, to see that the next
 * build puts things right.
 */
#include "album/build/album_build.h"
#include "support/file_size_limit.h"
#include "support/file_stamp.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace lumifolio;

class TestIncremental : public QObject {
    Q_OBJECT
private slots:
    void aRebuildWritesOnlyWhatChanged_data();
    void aRebuildWritesOnlyWhatChanged();
    void copiesAreMadeAgainOnlyWhenSizeOrTimeDiffer_data();
    void copiesAreMadeAgainOnlyWhenSizeOrTimeDiffer();
    void aFullBuildWritesEveryFile();
    void linksAreReplacedEvenWhenTheyLeadToTheSameBytes_data();
    void linksAreReplacedEvenWhenTheyLeadToTheSameBytes();
    void unfinishedCopiesAreNeverTakenForCopies_data();
    void unfinishedCopiesAreNeverTakenForCopies();
};

namespace {

// Every file below the folder, hidden ones too, by its path inside it.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    // Hidden files are included so that a leftover such as Photos/.a.jpg.part shows up when two
    // folders are compared.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QMap<QString, Stamp> stamps(const QString &folder)
{
    QMap<QString, Stamp> all;
    for (const QString &file : filesIn(folder))
        all.insert(file, stampOf(folder + "/" + file));
    return all;
}

QMap<QString, QByteArray> contents(const QString &folder)
{
    // Keys are paths inside the folder, so the maps of two albums in different places can be
    // compared directly.
    QMap<QString, QByteArray> all;
    for (const QString &file : filesIn(folder)) {
        QFile f(folder + "/" + file);
        // The marker keeps a file that cannot be opened from passing for an empty one.
        all.insert(file, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)"));
    }
    return all;
}

bool isCopy(const QString &file)
{
    // These folders hold the files copied byte for byte from a source: photos and the cover, the
    // background image, and the sound.
    return file.startsWith("Photos/") || file.startsWith("Bitmaps/") || file.startsWith("Sounds/");
}

// Pages get a time long past, so that a page written again shows even within one tick of the
// clock. Copies keep theirs: it is what tells a finished copy.
void agePages(const QString &album)
{
    for (const QString &file : filesIn(album)) {
        if (!isCopy(file))
            setTime(album + "/" + file, 978307200);
    }
}

// The files of the folder written since the stamps were taken, new ones included.
QStringList writtenSince(const QMap<QString, Stamp> &before, const QString &folder)
{
    QStringList written;
    const QMap<QString, Stamp> after = stamps(folder);
    // A file missing from the earlier map is compared with a default Stamp, and so counts as
    // written. Files deleted since are not listed, as only the later map is walked; comparing
    // contents with a full build finds those. The result is in key order, which the expected lists
    // must follow: "Pages/b$H.htm" comes before "Pages/b.htm" because $ sorts before the dot.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!(before.value(it.key()) == it.value()))
            written << it.key();
    }
    return written;
}

bool built(const AlbumRequest &request)
{
    // A new host for each build, so that no messages carry over from an earlier one.
    RecordingHost host;
    return createAlbum({request, programFolder()}, host).outcome == BuildOutcome::Completed;
}

// A tree of one photo, Trip/a.jpg, with its album built.
bool builtWithOnePhoto(PhotoTree &tree, AlbumRequest &request)
{
    tree.addPhoto("Trip/a.jpg");
    request = tree.request();
    return built(request);
}

// What a full build of the same tree into a new, empty folder writes.
QMap<QString, QByteArray> freshFullBuild(const PhotoTree &tree, AlbumRequest request)
{
    const QString folder = tree.root() + "/fresh";
    QDir().mkpath(folder);
    // The album is built in the folder of its home page, so changing this path moves the whole
    // build. The file name stays, since contents are compared by path. The request is a copy, and
    // the caller's keeps its own folder and build mode.
    request.homePagePath = folder + "/" + QFileInfo(request.homePagePath).fileName();
    request.fullBuild = true;
    if (!built(request))
        return {};
    return contents(folder);
}

// Other bytes of the same length, with the time the file had: a change a rebuild cannot see.
void replaceKeepingSizeAndTime(const QString &path)
{
    const Stamp stamp = stampOf(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // XOR with a nonzero value is sure to change the byte. The third from the end lies just before
    // a JPEG's two-byte end marker, so the marker stays whole. The file must have at least three
    // bytes.
    bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x55);
    QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
    // Closed before the time is set: bytes still buffered would be written on closing and give the
    // file a new time.
    file.close();
    // The first entry leaves the access time alone. The second splits nanoseconds into two parts:
    // 1700000000123456789 becomes 1700000000 s and 123456789 ns. Rounding to whole seconds would
    // itself be a visible change.
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {time_t(stamp.mtime / 1000000000), long(stamp.mtime % 1000000000)}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

} // namespace

void TestIncremental::aRebuildWritesOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("nothing") << "none" << QStringList();
    // b was the last photo and gains a Next link to c, so its two pages change. The neighbours of
    // a are the same as before, and its pages stay.
    QTest::newRow("photo added at the end of a section")
        << "add Trip/c.jpg" << QStringList{"Pages/b$H.htm", "Pages/b.htm",       "Pages/c$H.htm",      "Pages/c.htm",
                                           "Photos/c.jpg",  "Sections/Trip.htm", "Sections/TripTN.htm"};
    // Now a loses its Next link. The files of b are deleted, not written, so they are not in the
    // list.
    QTest::newRow("last photo of a section removed, pages shrink")
        << "remove Trip/b.jpg"
        << QStringList{"Pages/a$H.htm", "Pages/a.htm", "Sections/Trip.htm", "Sections/TripTN.htm"};
    // Only the copy follows its source's time; the text of the pages does not depend on it.
    QTest::newRow("photo written again with the same bytes") << "touch Trip/a.jpg" << QStringList{"Photos/a.jpg"};
    QTest::newRow("colour") << "colour" << QStringList{"Styles/styles.css"};
}

// The rebuild writes exactly the files whose text or source changed, and ends with the same
// bytes as a full build of the same tree into an empty folder.
void TestIncremental::aRebuildWritesOnlyWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QStringList, written);
    PhotoTree tree;
    // A second section, whose files must stay untouched whatever happens in Trip.
    tree.addPhoto("Home/x.jpg");
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    AlbumRequest request = tree.request();
    request.soundPath = tree.addFile("tune.mp3", "ID3 tune");
    // Without this the pages and copy of a removed photo would stay, and the album would hold more
    // than a fresh build.
    request.removeStale = true;
    request.design.backImage = tree.addFile("themes/paper.gif", "GIF89a paper");
    QVERIFY(built(request));
    // Aged before the stamps are taken; the other way round, every page would seem to have been
    // written.
    agePages(tree.album());
    const QMap<QString, Stamp> before = stamps(tree.album());

    if (change == "add Trip/c.jpg") {
        tree.addPhoto("Trip/c.jpg");
    } else if (change == "remove Trip/b.jpg") {
        QVERIFY(QFile::remove(tree.photos() + "/Trip/b.jpg"));
    } else if (change == "touch Trip/a.jpg") {
        setTime(tree.photos() + "/Trip/a.jpg", 1700000000);
    } else if (change == "colour") {
        request.design.linkColour = 0x00FF00;
    }
    QVERIFY(built(request));

    // The two checks complete each other: the first finds needless writes, the second finds
    // changes that were missed and files that should have gone.
    QCOMPARE(writtenSince(before, tree.album()), written);
    QCOMPARE(contents(tree.album()), freshFullBuild(tree, request));
}

void TestIncremental::copiesAreMadeAgainOnlyWhenSizeOrTimeDiffer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("copiedAgain");
    // Four kinds by two changes give eight rows; the two below concern the photo alone.
    for (const char *kind : {"photo", "cover", "background", "sound"}) {
        QTest::addRow("%s unchanged", kind) << kind << "none" << false;
        QTest::addRow("%s written again, same size", kind) << kind << "source time" << true;
    }
    QTest::newRow("photo of another size, same time") << "photo"
                                                      << "source bytes" << true;
    QTest::newRow("photo's copy written since") << "photo"
                                                << "copy time" << true;
}

void TestIncremental::copiesAreMadeAgainOnlyWhenSizeOrTimeDiffer()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(bool, copiedAgain);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    request.coverPhotoPath = tree.addPhoto("cover/front.jpg");
    request.soundPath = tree.addFile("tune.mp3", "ID3 tune");
    request.design.backImage = tree.addFile("themes/paper.gif", "GIF89a paper");
    const QMap<QString, QString> sources{{"photo", tree.photos() + "/Trip/a.jpg"},
                                         {"cover", request.coverPhotoPath},
                                         {"background", request.design.backImage},
                                         {"sound", request.soundPath}};
    const QMap<QString, QString> copies{{"photo", "/Photos/a.jpg"},
                                        {"cover", "/Photos/front.jpg"},
                                        {"background", "/Bitmaps/paper.gif"},
                                        {"sound", "/Sounds/tune.mp3"}};
    const QString source = sources[kind], copy = tree.album() + copies[kind];
    QVERIFY(built(request));
    // The first build must give the copy its source's time, as the rebuild goes by that to
    // recognise a finished copy.
    QCOMPARE(stampOf(copy).mtime, stampOf(source).mtime);
    const Stamp before = stampOf(copy);

    if (change == "source time") {
        setTime(source, 1700000000);
    } else if (change == "source bytes") {
        QFile file(source);
        QVERIFY(file.open(QIODevice::Append) && file.write("more") == 4);
        file.close();
        // Appending changed the source's time as well, so source and copy are both set to the same
        // second. Only the four added bytes then tell them apart.
        setTime(source, before.mtime / 1000000000); // whole seconds: differs only by its size
        setTime(copy, before.mtime / 1000000000);
    } else if (change == "copy time") {
        setTime(copy, 1700000000);
    }
    QVERIFY(built(request));

    // The time cannot show a new copy, because it is set to the source's again. The inode can: a
    // fresh copy is a new file that takes the place of the old one.
    QCOMPARE(stampOf(copy).inode != before.inode, copiedAgain);
    QCOMPARE(stampOf(copy).mtime, stampOf(source).mtime);
    if (copiedAgain)
        QCOMPARE(contents(tree.album())[copies[kind].mid(1)],
                 contents(tree.root())[QDir(tree.root()).relativeFilePath(source)]);
}

void TestIncremental::aFullBuildWritesEveryFile()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    AlbumRequest request = tree.request();
    request.soundPath = tree.addFile("tune.mp3", "ID3 tune");
    QVERIFY(built(request));
    agePages(tree.album());
    const QMap<QString, Stamp> before = stamps(tree.album());
    // What only a full build can see.
    replaceKeepingSizeAndTime(tree.photos() + "/Trip/a.jpg");

    request.fullBuild = true;
    QVERIFY(built(request));
    // Copies were not aged and get their source's time again, so it is by being new files that
    // they count as written.
    QCOMPARE(writtenSince(before, tree.album()), QStringList(before.keys()));
    QCOMPARE(contents(tree.album()), freshFullBuild(tree, request));
}

void TestIncremental::linksAreReplacedEvenWhenTheyLeadToTheSameBytes_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("page") << "Pages/a.htm";
    QTest::newRow("section page") << "Sections/Trip.htm";
    QTest::newRow("photo copy") << "Photos/a.jpg";
}

// A link to a file that holds what the build would write must not pass for the file: what it
// leads to is not the album's, and may change or go at any time.
void TestIncremental::linksAreReplacedEvenWhenTheyLeadToTheSameBytes()
{
    QFETCH(QString, file);
    PhotoTree tree;
    AlbumRequest request;
    QVERIFY(builtWithOnePhoto(tree, request));
    const QString path = tree.album() + "/" + file;
    // For the copy, a link to its own source, which has the copy's size and time.
    QString outside = tree.photos() + "/Trip/a.jpg";
    if (file.startsWith("Photos/")) {
        QVERIFY(QFile::remove(path));
    } else {
        outside = tree.root() + "/outside";
        // Moving the built page keeps exactly the bytes the next build would write, so comparing
        // text through the link would find no difference.
        QVERIFY(QFile::rename(path, outside));
    }
    QVERIFY(QFile::link(outside, path));
    // Taken after the move and the linking, so that only the build itself can make a difference.
    const Stamp outsideBefore = stampOf(outside);
    const QByteArray outsideBytes = contents(tree.root())[QDir(tree.root()).relativeFilePath(outside)];

    QVERIFY(built(request));
    // Checked apart from the contents, because reading through a link would give the right bytes
    // too.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(contents(tree.album())[file], outsideBytes);
    // Writing to the path without first removing the link would have changed the file outside,
    // which for the copy is the source photo itself.
    QVERIFY(stampOf(outside) == outsideBefore);
}

void TestIncremental::unfinishedCopiesAreNeverTakenForCopies_data()
{
    // The test chooses its branch by how these texts begin and end, so they are more than labels.
    QTest::addColumn<QString>("stop");
    QTest::newRow("disk full part-way through a changed photo") << "full disk";
    QTest::newRow("disk full part-way through a new photo") << "full disk, new";
    QTest::newRow("half a copy left by a killed build") << "leftover";
    QTest::newRow("half a new copy left under its own name") << "leftover, new";
}

// A copy cut short never stands under the copy's name; the next build finishes it.
void TestIncremental::unfinishedCopiesAreNeverTakenForCopies()
{
    QFETCH(QString, stop);
    PhotoTree tree;
    AlbumRequest request;
    QVERIFY(builtWithOnePhoto(tree, request));
    const QString copy = tree.album() + "/Photos/a.jpg", source = tree.photos() + "/Trip/a.jpg";
    // Read before the source is replaced, as it must later be shown to have survived the failed
    // build.
    const QByteArray oldCopy = contents(tree.album())["Photos/a.jpg"];
    tree.addPhoto("Trip/a.jpg", 640, 480);
    const QByteArray photo = contents(tree.photos())["Trip/a.jpg"];
    // The size limit below lies just above the old copy. With an old copy of 1000 bytes it is
    // 1100, while the photo has over 4000, so copying is sure to be cut short.
    QVERIFY(photo.size() > 4 * oldCopy.size());

    if (stop.startsWith("full disk")) {
        const bool isNew = stop.endsWith("new");
        if (isNew)
            QVERIFY(QFile::remove(copy));
        RecordingHost host;
        {
            // The limit holds only within these braces, so that the last build of the test can
            // write the photo in full.
            FileSizeLimit full(oldCopy.size() + 100);
            QVERIFY(full.active());
            QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Failed);
        }
        // value(0) gives an empty string when nothing was reported, so the check fails with a
        // message instead of reading past the list.
        QVERIFY2(host.failures.value(0).contains("File too large"), qPrintable(host.failures.value(0)));
        if (isNew)
            QVERIFY(!QFile::exists(copy));
        else
            QCOMPARE(contents(tree.album())["Photos/a.jpg"], oldCopy);
        // The failed build must also clear away the temporary file it was writing.
        QVERIFY(!QFile::exists(tree.album() + "/Photos/.a.jpg.part"));
    } else if (stop == "leftover, new") {
        // Under the copy's own name, as far as it got: a copy gets its source's time last.
        QFile half(copy);
        // Truncating drops the old copy first, so the file holds the first half of the new photo
        // and nothing else.
        QVERIFY(half.open(QIODevice::WriteOnly | QIODevice::Truncate) && half.write(photo.left(photo.size() / 2)) > 0);
        half.close();
    } else {
        // Under its temporary name, as far as it got, and even with its source's time.
        QVERIFY(QFile::remove(copy));
        QFile half(tree.album() + "/Photos/.a.jpg.part");
        QVERIFY(half.open(QIODevice::WriteOnly) && half.write(photo.left(photo.size() / 2)) > 0);
        half.close();
        const Stamp sourceStamp = stampOf(source);
        // A matching time alone must not make the half file pass for a finished copy.
        setTime(half.fileName(), sourceStamp.mtime / 1000000000);
    }
    // The same request as the first build, without fullBuild: an ordinary rebuild has to notice
    // and finish the copy.
    QVERIFY(built(request));
    QCOMPARE(contents(tree.album())["Photos/a.jpg"], photo);
    QVERIFY(!QFile::exists(tree.album() + "/Photos/.a.jpg.part"));
}

QTEST_GUILESS_MAIN(TestIncremental)
#include "test_incremental.moc"
