#include "build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QtTest>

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
    void failuresStopTheBuild_data();
    void failuresStopTheBuild();
};

Q_DECLARE_METATYPE(FormField)

namespace {

const QString NotEmptyQuestion = "The Album Folder is not empty. Other Lumifolio Albums \n"
                                 "in this folder will be overwritten. Do you want to continue?";

QStringList albumEntries(const PhotoTree &tree)
{
    return QDir(tree.album()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

void TestAlbumBuild::refusals_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<QString>("dest");
    QTest::addColumn<bool>("albumInPhotos");
    QTest::addColumn<QString>("message");
    QTest::addColumn<FormField>("focus");
    const QString sameFolder = "The Photos Folder is the same as the Album Folder.\nPlease select another Album Folder.";
    QTest::newRow("all empty") << "" << "" << "" << false << "Please enter an Album Title" << FormField::AlbumName;
    QTest::newRow("no photos folder") << "T" << "" << "" << false << "Please select the Photos folder"
                                      << FormField::ImagesFolder;
    QTest::newRow("no destination") << "T" << "p" << "" << false << "Please select the Save Album As field"
                                    << FormField::DestPath;
    QTest::newRow("album in the photos folder") << "T" << "p" << "d" << true << sameFolder << FormField::AlbumName;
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
    AlbumSettings settings = tree.settings();
    if (albumInPhotos) {
        settings.AlbumFolder = tree.photos();
        settings.HomePagePath = tree.photos() + "/album.htm";
    }
    AlbumForm form = tree.form();
    form.AlbumName = title;
    form.ImagesFolder = photos;
    form.DestPath = dest;
    RecordingHost host;
    QCOMPARE(CreateAlbum(settings, form, host, programFolder()), BuildOutcome::Refused);
    QCOMPARE(host.warnings, QStringList{message});
    QCOMPARE(host.focusMoves, QList<FormField>{focus});
    QVERIFY(host.questions.isEmpty() && host.progressShown.isEmpty() && !host.created);
    QVERIFY(albumEntries(tree).isEmpty());
    QVERIFY(settings.BackColour.isEmpty()); // the design is taken only once the checks pass
}

void TestAlbumBuild::sameFolderSpeltAnotherWayIsRefused()
{
    PhotoTree tree;
    AlbumSettings settings = tree.settings();
    settings.PhotosFolder = tree.album() + "/";
    RecordingHost host;
    QCOMPARE(CreateAlbum(settings, tree.form(), host, programFolder()), BuildOutcome::Refused);
    QCOMPARE(host.warnings.size(), 1);
}

void TestAlbumBuild::declinedQuestionChangesNothing()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addFile("album/old.txt");
    RecordingHost host;
    host.answer = false;
    AlbumSettings settings = tree.settings();
    QCOMPARE(CreateAlbum(settings, tree.form(), host, programFolder()), BuildOutcome::Declined);
    QCOMPARE(host.questions, QStringList{NotEmptyQuestion});
    QCOMPARE(host.focusMoves, QList<FormField>{FormField::AlbumName});
    QCOMPARE(albumEntries(tree), QStringList{"old.txt"});
    QVERIFY(!host.created && host.notices.isEmpty());
}

void TestAlbumBuild::hiddenFilesAloneAskNothing()
{
    PhotoTree tree;
    tree.addFile("album/.directory");
    RecordingHost host;
    AlbumSettings settings = tree.settings();
    QCOMPARE(CreateAlbum(settings, tree.form(), host, programFolder()), BuildOutcome::Completed);
    QVERIFY(host.questions.isEmpty());
}

void TestAlbumBuild::rebuildAsksAndKeepsWhatIsGone()
{
    PhotoTree tree;
    const QString gone = tree.addPhoto("Trip/gone.jpg");
    tree.addPhoto("Trip/kept.jpg");
    RecordingHost first;
    AlbumSettings settings = tree.settings();
    QCOMPARE(CreateAlbum(settings, tree.form(), first, programFolder()), BuildOutcome::Completed);
    QVERIFY(first.questions.isEmpty());
    QFile::remove(gone);
    RecordingHost second;
    QCOMPARE(CreateAlbum(settings, tree.form(), second, programFolder()), BuildOutcome::Completed);
    QCOMPARE(second.questions.size(), 1);
    QVERIFY(QFile::exists(tree.album() + "/Pages/gone.htm"));
    QVERIFY(!readText(tree.album() + "/Sections/Trip.htm").contains("gone"));
}

void TestAlbumBuild::emptyTreeGivesACompleteEmptyAlbum()
{
    PhotoTree tree;
    tree.addFile("photos/Trip/readme.txt");
    RecordingHost host;
    AlbumSettings settings = tree.settings("my album.htm");
    QCOMPARE(CreateAlbum(settings, tree.form(), host, programFolder()), BuildOutcome::Completed);
    QCOMPARE(albumEntries(tree), QStringList({"Bitmaps", "Pages", "Photos", "Sections", "Sounds", "Styles",
                                              "autorun.inf", "my album.htm"}));
    QCOMPARE(QDir(tree.album() + "/Bitmaps").entryList(QDir::Files).size(), 7);
    QVERIFY(QDir(tree.album() + "/Sounds").isEmpty());
    QVERIFY(readLines(tree.album() + "/my album.htm").contains(R"(<p class="section">Sections</p>)"));
    QVERIFY(!readText(tree.album() + "/my album.htm").contains(R"(<p class="content">)"));
    QCOMPARE(readLines(tree.album() + "/autorun.inf").last(), QString("OPEN=explorer.exe my album.htm"));
    QCOMPARE(host.notices, QStringList{"The album has been created in " + tree.album()});
    QVERIFY(host.created);
    QCOMPARE(host.progressShown, QList<bool>({true, false}));
}

void TestAlbumBuild::failuresStopTheBuild_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("fileInMessage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bitmap missing") << "bitmap" << "next.gif" << "No such file or directory";
    QTest::newRow("cover unreadable") << "cover" << "gone.jpg" << "No such file or directory";
    QTest::newRow("page cannot be written") << "page" << "Pages/b.htm" << "Is a directory";
    QTest::newRow("photo cannot be copied") << "photo" << "Photos/b.jpg" << "";
}

void TestAlbumBuild::failuresStopTheBuild()
{
    QFETCH(QString, what);
    QFETCH(QString, fileInMessage);
    QFETCH(QString, reason);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    tree.addPhoto("Trip/c.jpg");
    AlbumSettings settings = tree.settings();
    QString program = programFolder();
    if (what == "bitmap") {
        program = tree.root() + "/program"; // a program folder without its bitmaps
    } else if (what == "cover") {
        pick(settings.CoverPhotoPath, settings.CoverPhotoName, tree.root() + "/gone.jpg");
    } else if (what == "page") {
        QDir().mkpath(tree.album() + "/Pages/b.htm");
    } else {
        QDir().mkpath(tree.album() + "/Photos/b.jpg");
    }
    RecordingHost host;
    QCOMPARE(CreateAlbum(settings, tree.form(), host, program), BuildOutcome::Failed);
    QCOMPARE(host.failures.size(), 1);
    QVERIFY2(host.failures.first().contains(fileInMessage) && host.failures.first().contains(reason),
             qPrintable(host.failures.first()));
    QCOMPARE(host.progressShown, QList<bool>({true, false}));
    QVERIFY(host.notices.isEmpty() && !host.created);
    QVERIFY(!QFile::exists(tree.album() + "/autorun.inf"));
    QVERIFY(!QFile::exists(tree.album() + "/Pages/c.htm")); // nothing after the failing step
}

QTEST_GUILESS_MAIN(TestAlbumBuild)
#include "test_album_build.moc"
