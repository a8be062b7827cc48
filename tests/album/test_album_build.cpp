/*
 * Builds albums with createAlbum from photo trees made on disk, then checks the outcome, what the
 * host was told and which files the album holds afterwards. A test sets up a PhotoTree, adjusts
 * the request taken from it, and passes both the request and a recording host to the build. The
 * cases follow a build through its stages: refusals before anything is asked, the question about a
 * folder in use, then progress, and last a notice or a failure. Whether files stayed untouched is
 * judged by comparing listings or whole snapshots, so these must be taken before the build under
 * test starts.
 */
#include "album/build/album_build.h"
#include "album/files/album_lock.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumifolio;

// Qt Test runs the private slots as tests in this order, and calls a slot ending in _data first to
// fill the rows for the test of that name. Each test makes its own tree and host, so none depends
// on what an earlier one left.
class TestAlbumBuild : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void sameFolderSpeltAnotherWayIsRefused();
    void declinedQuestionChangesNothing();
    void hiddenFilesAloneAskNothing();
    void rebuildAsksAndKeepsWhatIsGone();
    void emptyTreeGivesACompleteEmptyAlbum();
    void filesLeftOutAreCounted();
    void failuresStopTheBuild_data();
    void failuresStopTheBuild();
    void layoutsThatWouldOverwriteAreRefused_data();
    void layoutsThatWouldOverwriteAreRefused();
    void commonFailuresLeaveTheOldAlbum_data();
    void commonFailuresLeaveTheOldAlbum();
    void treeChangingDuringTheBuildStopsIt_data();
    void treeChangingDuringTheBuildStopsIt();
    void namesThatAreNotUtf8AreNamed();
    void linksInTheAlbumAreReplacedNotFollowed();
};

// Registers FormField with Qt's meta-type system, through which the focus columns of the data
// tables pass. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FormField)

namespace {

// Compared as a whole string, so the space before the first line break counts too.
const QString NotEmptyQuestion = "The Album Folder is not empty. Other Lumifolio Albums \n"
                                 "in this folder will be overwritten. Do you want to continue?\n"
                                 "Captions and titles typed in the editor are kept.";

// Hidden entries are listed too, so a stray dot file makes an "album is empty" check fail. Sorting
// by name is case-sensitive: capitals come before small letters, and "Styles" stands ahead of
// "autorun.inf".
QStringList albumEntries(const PhotoTree &tree)
{
    return QDir(tree.album()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Every file below a folder with its content, to show that nothing there changed.
QMap<QString, QString> snapshot(const QString &folder)
{
    QMap<QString, QString> files;
    // Hidden and System bring in dot files and dangling links. Folders are walked but not
    // recorded, so an empty folder that appears or vanishes leaves two snapshots equal.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readText(path));
    }
    return files;
}

// A host that changes the photo tree once it sees the line of a given step.
class TreeChangingHost : public RecordingHost {
public:
    // Compared with the start of the progress line, so a full "Copying: " line with a path picks
    // one photo, while the bare word fires at the first copy.
    QString trigger;
    std::function<void()> change;
    void progress(const QString &line, int number, int total) override
    {
        // Recorded before the change is made, so the line that set it off is in the record like
        // the others.
        RecordingHost::progress(line, number, total);
        // The callback is taken out of the member before it runs, so it fires once although many
        // lines may match. It runs inside progress(), which means the build goes on only when the
        // tree has already changed.
        if (change && line.startsWith(trigger))
            std::exchange(change, nullptr)();
    }
};

} // namespace

void TestAlbumBuild::refusals_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<QString>("dest");
    // When true, the test replaces the photos and dest values of the row with real paths in its
    // tree.
    QTest::addColumn<bool>("albumInPhotos");
    QTest::addColumn<QString>("message");
    QTest::addColumn<FormField>("focus");
    const QString sameFolder =
        "The Photos Folder is the same as the Album Folder.\nPlease select another Album Folder.";
    // With all three fields empty, the single warning is about the title: it is checked before the
    // others. The next row shows in the same way that the photos folder comes before the
    // destination.
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << false << "Please enter an Album Title" << FormField::AlbumTitle;
    QTest::newRow("no photos folder") << "T"
                                      << ""
                                      << "" << false << "Please select the Photos folder" << FormField::PhotosFolder;
    // The test makes no folder named "p", yet the complaint is about the destination: an empty
    // field is reported ahead of a photos folder that may not exist.
    QTest::newRow("no destination") << "T"
                                    << "p"
                                    << "" << false << "Please select the Save Album As field"
                                    << FormField::HomePagePath;
    // "p" and "d" are placeholders that only keep the columns filled. The focus is expected on the
    // title, not on either of the folder fields.
    QTest::newRow("album in the photos folder") << "T"
                                                << "p"
                                                << "d" << true << sameFolder << FormField::AlbumTitle;
}

void TestAlbumBuild::refusals()
{
    QFETCH(QString, title);
    QFETCH(QString, photos);
    QFETCH(QString, dest);
    QFETCH(bool, albumInPhotos);
    QFETCH(QString, message);
    QFETCH(FormField, focus);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    request.albumTitle = title;
    request.photosFolder = photos;
    request.homePagePath = dest;
    if (albumInPhotos) {
        // The home page is put straight into the photos folder, which makes that folder the album
        // folder as well.
        request.photosFolder = tree.photos();
        request.homePagePath = tree.photos() + "/album.htm";
    }
    RecordingHost host;
    const BuildResult result = createAlbum({request, programFolder()}, host);
    QCOMPARE(result.outcome, BuildOutcome::Refused);
    // Compares the whole list: a second warning after the expected one would fail too, so checking
    // has to end at the first problem found.
    QCOMPARE(host.warnings, QStringList{message});
    QCOMPARE(host.focusMoves, QList<FormField>{focus});
    QVERIFY(host.questions.isEmpty() && host.progressShown.isEmpty() && !host.created);
    QVERIFY(albumEntries(tree).isEmpty());
    QVERIFY(!result.plan); // nothing was built to a plan
}

void TestAlbumBuild::sameFolderSpeltAnotherWayIsRefused()
{
    PhotoTree tree;
    AlbumRequest request = tree.request();
    // The trailing slash makes the two paths differ as text while they name the same folder, so
    // comparing the strings as typed would let this through.
    request.photosFolder = tree.album() + "/";
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Refused);
    QCOMPARE(host.warnings.size(), 1);
}

void TestAlbumBuild::declinedQuestionChangesNothing()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    // One visible file is enough to count the album folder as not empty and bring up the question.
    tree.addFile("album/old.txt");
    RecordingHost host;
    host.answer = false;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Declined);
    QCOMPARE(host.questions, QStringList{NotEmptyQuestion});
    QCOMPARE(host.focusMoves, QList<FormField>{FormField::AlbumTitle});
    // Not even the album's subfolders may be made before the user has said yes.
    QCOMPARE(albumEntries(tree), QStringList{"old.txt"});
    QVERIFY(!host.created && host.notices.isEmpty());
}

void TestAlbumBuild::hiddenFilesAloneAskNothing()
{
    PhotoTree tree;
    // A dot file such as a file manager leaves behind does not count as content. The tree has no
    // photos either, and the build still completes.
    tree.addFile("album/.directory");
    RecordingHost host;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QVERIFY(host.questions.isEmpty());
}

void TestAlbumBuild::rebuildAsksAndKeepsWhatIsGone()
{
    PhotoTree tree;
    const QString gone = tree.addPhoto("Trip/gone.jpg");
    tree.addPhoto("Trip/kept.jpg");
    RecordingHost first;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, first).outcome, BuildOutcome::Completed);
    QVERIFY(first.questions.isEmpty());
    // Removed between the builds: the first made a page for this photo, the second no longer finds
    // it.
    QFile::remove(gone);
    RecordingHost second;
    QCOMPARE(createAlbum({request, programFolder()}, second).outcome, BuildOutcome::Completed);
    QCOMPARE(second.questions.size(), 1);
    // A rebuild does not clear out pages of photos that are gone. The page stays on disk, but the
    // section page, written anew, no longer leads to it.
    QVERIFY(QFile::exists(tree.album() + "/Pages/gone.htm"));
    QVERIFY(!readText(tree.album() + "/Sections/Trip.htm").contains("gone"));
}

void TestAlbumBuild::emptyTreeGivesACompleteEmptyAlbum()
{
    PhotoTree tree;
    // Gives the tree a section folder with no photo in it, and the one left-out file that the
    // notice below counts in the singular.
    tree.addFile("photos/Trip/readme.txt");
    RecordingHost host;
    // The space in the name matters further down: autorun.inf is expected to carry the name as it
    // is, without quotes.
    AlbumRequest request = tree.request("my album.htm");
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QCOMPARE(
        albumEntries(tree),
        QStringList({"Bitmaps", "Pages", "Photos", "Sections", "Sounds", "Styles", "autorun.inf", "my album.htm"}));
    QCOMPARE(QDir(tree.album() + "/Bitmaps").entryList(QDir::Files).size(), 7);
    QVERIFY(QDir(tree.album() + "/Sounds").isEmpty());
    // Looks for a whole line equal to this one, not for a part of a line: the heading is there
    // even with no section to list, and the next check finds no entry under it.
    QVERIFY(readLines(tree.album() + "/my album.htm")
                .contains(R"(<p class="section" role="heading" aria-level="1">Sections</p>)"));
    QVERIFY(!readText(tree.album() + "/my album.htm").contains(R"(<p class="content">)"));
    QCOMPARE(readLines(tree.album() + "/autorun.inf").last(), QString("OPEN=explorer.exe my album.htm"));
    QCOMPARE(host.notices,
             QStringList{"The album has been created in " + tree.album()
                         + "\n\n1 file was not included: only photos and videos are."});
    QVERIFY(host.created);
    // Progress is shown once and hidden once. The failure test expects the same pair, so a build
    // that stops early must hide it as well.
    QCOMPARE(host.progressShown, QList<bool>({true, false}));
}

// Whatever is not a .jpg photo is left out and counted, hidden files too (a hidden folder is
// not walked); the host gets their paths folder by folder, hidden ones after the others.
void TestAlbumBuild::filesLeftOutAreCounted()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/B.JPG");
    // Five files, but four are counted: f.jpg lies in a hidden folder that is not walked. The
    // hidden .e.jpg is counted as left out despite its extension.
    for (const char *file : {"Trip/c.jpeg", "Trip/d.gif", "Trip/.e.jpg", "notes.txt", "Trip/.cache/f.jpg"})
        tree.addFile(QString("photos/") + file);
    RecordingHost host;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QVERIFY(host.notices.value(0).endsWith("\n\n4 files were not included: only photos and videos are."));
    const QString photos = tree.photos();
    QCOMPARE(
        host.skipped,
        QStringList({photos + "/notes.txt", photos + "/Trip/c.jpeg", photos + "/Trip/d.gif", photos + "/Trip/.e.jpg"}));
    // The extension is matched whatever its case, and the copy keeps the name as the photo had it.
    QVERIFY(QFile::exists(tree.album() + "/Photos/B.JPG"));
}

void TestAlbumBuild::failuresStopTheBuild_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("fileInMessage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bitmap missing") << "bitmap"
                                    << "next.gif"
                                    << "No such file or directory";
    QTest::newRow("cover unreadable") << "cover"
                                      << "gone.jpg"
                                      << "No such file or directory";
    QTest::newRow("page cannot be written") << "page"
                                            << "Pages/b.htm"
                                            << "Is a directory";
    // The empty reason matches any message, so this row checks only that the file is named.
    QTest::newRow("photo cannot be copied") << "photo"
                                            << "Photos/b.jpg"
                                            << "";
}

void TestAlbumBuild::failuresStopTheBuild()
{
    QFETCH(QString, what);
    QFETCH(QString, fileInMessage);
    QFETCH(QString, reason);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    // The photo in the middle is the one that fails in the page and photo rows, which leaves c.jpg
    // to show that the build went no further.
    tree.addPhoto("Trip/b.jpg");
    tree.addPhoto("Trip/c.jpg");
    AlbumRequest request = tree.request();
    QString program = programFolder();
    if (what == "bitmap") {
        program = tree.root() + "/program"; // a program folder without its bitmaps
    } else if (what == "cover") {
        request.coverPhotoPath = tree.root() + "/gone.jpg";
    } else if (what == "page") {
        // A folder under the name of the file to be written stops the write whoever runs the test,
        // whereas permission bits would not stop root.
        QDir().mkpath(tree.album() + "/Pages/b.htm");
    } else {
        QDir().mkpath(tree.album() + "/Photos/b.jpg");
    }
    RecordingHost host;
    QCOMPARE(createAlbum({request, program}, host).outcome, BuildOutcome::Failed);
    QCOMPARE(host.failures.size(), 1);
    QVERIFY2(host.failures.first().contains(fileInMessage) && host.failures.first().contains(reason),
             qPrintable(host.failures.first()));
    QCOMPARE(host.progressShown, QList<bool>({true, false}));
    QVERIFY(host.notices.isEmpty() && !host.created);
    // A failed build must not leave this file, which a completed one has.
    QVERIFY(!QFile::exists(tree.album() + "/autorun.inf"));
    QVERIFY(!QFile::exists(tree.album() + "/Pages/c.htm")); // nothing after the failing step
}

void TestAlbumBuild::layoutsThatWouldOverwriteAreRefused_data()
{
    // Either "locked" or a key and a path: photos= and album= are taken from the root of the tree,
    // home= from the album folder.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("message");
    QTest::addColumn<FormField>("focus");
    QTest::newRow("photos in the album's Photos folder")
        << "photos=album/Photos"
        << "The Photos Folder lies inside the album's own folder" << FormField::AlbumTitle;
    // Spelt "pages" on purpose: the album's folder is "Pages", so the clash has to be found
    // regardless of case. The home page rows do the same with AUTORUN.INF and photos, and expect
    // the message to repeat the name as typed.
    QTest::newRow("photos below the album's Pages folder")
        << "photos=album/pages/2019"
        << "The Photos Folder lies inside the album's own folder" << FormField::AlbumTitle;
    QTest::newRow("album folder missing") << "album=nowhere"
                                          << "does not exist" << FormField::HomePagePath;
    QTest::newRow("home page named autorun.inf")
        << "home=AUTORUN.INF"
        << "The album keeps a file or folder named AUTORUN.INF" << FormField::HomePagePath;
    QTest::newRow("home page named like an album folder")
        << "home=photos"
        << "The album keeps a file or folder named photos" << FormField::HomePagePath;
    // The folder old holds an autorun.inf and a Sections folder, which is what makes it look like
    // an album here.
    QTest::newRow("album folder inside another album")
        << "album=old/Sections"
        << "is the Sections folder of the album in" << FormField::HomePagePath;
    QTest::newRow("another build running") << "locked"
                                           << "Another album is being built in" << FormField::HomePagePath;
}

// Layouts in which the build would write onto the user's photos, onto its own files or
// onto another build's pages.
void TestAlbumBuild::layoutsThatWouldOverwriteAreRefused()
{
    QFETCH(QString, layout);
    QFETCH(QString, message);
    QFETCH(FormField, focus);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    // All these files are planted for every row, so each refusal is checked against the same full
    // tree.
    tree.addFile("album/Photos/beach.jpg", "the user's own photo");
    tree.addFile("album/pages/2019/IMG_1.JPG", "another");
    tree.addFile("old/autorun.inf", "[autorun]");
    tree.addFile("old/Sections/Trip.htm", "a page of another album");
    AlbumRequest request = tree.request();
    // Everything after the first "=": "photos=album/Photos" gives "album/Photos", and "locked",
    // having none, gives an empty string that goes unused.
    const QString value = layout.section('=', 1);
    if (layout.startsWith("photos="))
        request.photosFolder = tree.root() + "/" + value;
    if (layout.startsWith("album="))
        request.homePagePath = tree.root() + "/" + value + "/album.htm";
    if (layout.startsWith("home="))
        request.homePagePath = tree.album() + "/" + value;
    // Declared out here so that the lock outlives the if and is still held while createAlbum runs.
    std::optional<AlbumLock> otherBuild;
    if (layout == "locked")
        otherBuild.emplace(tree.album());
    // Taken after the lock, so that anything taking it may leave in the tree belongs to the state
    // before.
    const QMap<QString, QString> before = snapshot(tree.root());
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Refused);
    QCOMPARE(host.warnings.size(), 1);
    QVERIFY2(host.warnings.first().contains(message), qPrintable(host.warnings.first()));
    QCOMPARE(host.focusMoves, QList<FormField>{focus});
    // The album folder has files in it, yet nothing is asked: these refusals come before the
    // question about overwriting.
    QVERIFY(host.questions.isEmpty() && host.progressShown.isEmpty());
    QCOMPARE(snapshot(tree.root()), before);
}

void TestAlbumBuild::commonFailuresLeaveTheOldAlbum_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("no room on the disk") << "huge photo"
                                         << "There is not enough free space in";
    QTest::newRow("sound vanished") << "sound gone"
                                    << "Could not read";
}

// A rebuild that would fail part-way through leaves every page of the old album whole.
void TestAlbumBuild::commonFailuresLeaveTheOldAlbum()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    AlbumRequest request = tree.request();
    RecordingHost first;
    QCOMPARE(createAlbum({request, programFolder()}, first).outcome, BuildOutcome::Completed);
    // The album as the first build finished it, before the fault is brought in.
    const QMap<QString, QString> album = snapshot(tree.album());

    if (fault == "huge photo") {
        QFile huge(tree.addFile("photos/Trip/c.jpg"));
        // 8 shifted by 40 bits is 8 TiB. The cast is needed because the shift would overflow an
        // int.
        if (!huge.resize(qint64(8) << 40)) // sparse: takes no room itself
            QSKIP("this file system takes no file of 8 TiB");
    } else {
        request.soundPath = tree.root() + "/gone.mp3";
    }
    // A fresh host, so that the counts below cover the rebuild alone.
    RecordingHost second;
    QCOMPARE(createAlbum({request, programFolder()}, second).outcome, BuildOutcome::Failed);
    QCOMPARE(second.failures.size(), 1);
    QVERIFY2(second.failures.first().contains(message), qPrintable(second.failures.first()));
    QVERIFY(second.failures.first().endsWith("Nothing in the album folder has been changed."));
    // The message says nothing was changed, and this holds it to that, file by file: the fault
    // must be found before the first write to the album.
    QCOMPARE(snapshot(tree.album()), album);
}

void TestAlbumBuild::treeChangingDuringTheBuildStopsIt_data()
{
    // The start of the progress line at which the tree changes. PHOTOS stands for the path of the
    // photos folder, known only once the test has made its tree.
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("folderNamed");
    QTest::newRow("photo added once the section pages list the photos") << "Section entry: "
                                                                        << "add B/c.jpg"
                                                                        << "/B";
    QTest::newRow("photo removed once the section pages list the photos") << "Section entry: "
                                                                          << "remove B/b.jpg"
                                                                          << "/B";
    // A rename leaves as many photos in the folder as before, so comparing counts would not notice
    // it.
    QTest::newRow("photo renamed once the section pages list the photos") << "Section entry: "
                                                                          << "rename B/b.jpg"
                                                                          << "/B";
    QTest::newRow("photo added before the pages are written") << "Copying: "
                                                              << "add B/c.jpg"
                                                              << "/B";
    QTest::newRow("photo removed as it is copied") << "Copying: PHOTOS/B/b.jpg"
                                                   << "remove B/b.jpg"
                                                   << "/B changed";
    // With B gone, the change shows in the folder that held it, so the message is expected to name
    // the photos folder.
    QTest::newRow("folder removed before the pages are written") << "Copying: "
                                                                 << "remove B"
                                                                 << "photos";
    QTest::newRow("section added after the scan") << "Section entry: "
                                                  << "add C/c.jpg"
                                                  << "C";
}

void TestAlbumBuild::treeChangingDuringTheBuildStopsIt()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QFETCH(QString, folderNamed);
    PhotoTree tree;
    tree.addPhoto("A/a.jpg");
    tree.addPhoto("B/b.jpg");
    // The path after the verb: "remove B/b.jpg" gives "B/b.jpg", relative to the photos folder.
    const QString target = change.section(' ', 1);
    TreeChangingHost host;
    host.trigger = QString(when).replace("PHOTOS", tree.photos());
    // Captures by reference, which holds because the build calls it from within createAlbum, while
    // these locals are alive. Inside it, change is the text of the row, not the host's member. A
    // removal is told apart by its ending: .jpg means one photo, anything else a whole folder.
    host.change = [&] {
        if (change.startsWith("add"))
            tree.addPhoto(target);
        else if (change.startsWith("rename"))
            QFile::rename(tree.photos() + "/" + target, tree.photos() + "/B/renamed.jpg");
        else if (target.endsWith(".jpg"))
            QFile::remove(tree.photos() + "/" + target);
        else
            QDir(tree.photos() + "/" + target).removeRecursively();
    };
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Failed);
    QCOMPARE(host.failures.size(), 1);
    QVERIFY2(host.failures.first().contains(folderNamed), qPrintable(host.failures.first()));
    QVERIFY(host.notices.isEmpty() && !host.created);
}

// Names in a legacy encoding cannot be named by any path of ours; the user hears of each.
void TestAlbumBuild::namesThatAreNotUtf8AreNamed()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    // The names are put together as bytes and the files made with system calls, since a QString
    // path would be encoded on its way to the disk and could not yield a lone \xe9 byte.
    const QByteArray photos = QFile::encodeName(tree.photos());
    QVERIFY(::mkdir(photos + "/\xe9t\xe9", 0777) == 0);
    for (const QByteArray &name : {photos + "/Trip/caf\xe9.jpg", photos + "/\xe9t\xe9/b.jpg"}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0666);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    RecordingHost host;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QCOMPARE(host.notices.size(), 1);
    const QString notice = host.notices.first();
    // Three paths hold such bytes: the photo in Trip, the folder, and the photo inside it. The
    // count is two, so the folder and its photo are reported once between them.
    QVERIFY2(notice.contains("2 photos or folders were left out"), qPrintable(notice));
    // Bytes that cannot be decoded appear as U+FFFD, the replacement character, which still lets
    // the user recognise the place.
    QVERIFY(notice.contains(tree.photos() + "/Trip/caf") && notice.contains(tree.photos() + "/\uFFFDt\uFFFD/"));
    QVERIFY(QFile::exists(tree.album() + "/Pages/a.htm"));
}

void TestAlbumBuild::linksInTheAlbumAreReplacedNotFollowed()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString outside = tree.addFile("outside.txt", "not the album's");
    // All five links lead to the one outside file, so writing through any of them would alter its
    // text and show in a single comparison.
    for (const QString &planted :
         QStringList{"Pages/a.htm", "Photos/a.jpg", "Sections/Trip.htm", "autorun.inf", "Styles/styles.css"}) {
        // Makes the parent folder first, as a link cannot be made in a folder that does not exist.
        // For autorun.inf that is the album folder itself.
        QDir().mkpath(QFileInfo(tree.album() + "/" + planted).path());
        QVERIFY(QFile::link(outside, tree.album() + "/" + planted));
    }
    RecordingHost host;
    AlbumRequest request = tree.request();
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QCOMPARE(readText(outside), QString("not the album's"));
    QVERIFY(!QFileInfo(tree.album() + "/Pages/a.htm").isSymLink());
    // The link must not merely be gone: a real page has to stand in its place.
    QVERIFY(readText(tree.album() + "/Pages/a.htm").contains("photopage"));
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestAlbumBuild)
#include "test_album_build.moc"
