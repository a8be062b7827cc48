/*
 * Checks how a folder of photos becomes an album: which photos the walk meets, in what order, and
 * under which names their copies and pages are written. A test lays out photos in a PhotoTree,
 * takes an AlbumRequest from it, builds the album with buildRecorded or createAlbum, and then
 * reads the album folder or the progress lines kept by the RecordingHost. Titles and the sort
 * order are tested by direct calls, without a build. The tests share nothing but a few stateless
 * helpers, so none depends on another having run.
 */
#include "album/build/album_build.h"
#include "album/files/folder_listing.h"
#include "album/scan/tree_plan.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using namespace lumifolio;

// QtTest calls a slot ending in _data first, to fill the rows for the slot of the same name. The
// class is declared in a .cpp file, so its moc output has to be included at the end.
class TestPhotoWalk : public QObject {
    Q_OBJECT
private slots:
    void titles_data();
    void titles();
    void everyStageMeetsThePhotosInTheSameOrder();
    void sameNamedFoldersFormOneSection();
    void coverPhotoTakesNoPartInTheWalk();
    void hiddenAndOtherFilesStayOut();
    void albumFolderInsideThePhotosIsNeverWalked();
    void photosWithTheSameNameAreAllKept();
    void namesTooLongForTheirPagesAreCut_data();
    void namesTooLongForTheirPagesAreCut();
    void longSectionsKeepTheirOrder();
    void coverPhotoPickedFromTheAlbumSurvives();
    void walkOrderIgnoresLetterCaseAsQtDoes();
};

namespace {

// Keeps the order in which the host got the lines. The step goes into the pattern unescaped, so a
// dot or bracket in it would act as regular expression syntax.
QStringList stepLines(const RecordingHost &host, const QString &step)
{
    return host.progressLines.filter(QRegularExpression('^' + step));
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A name of the given length in bytes of UTF-8, mostly of two-byte "é", and the ending.
QString nameOfBytes(int bytes, const QString &ending = QString())
{
    // The ending counts in the total. For 250 bytes with .jpg, 246 remain and give 123 two-byte
    // letters; for 253, 249 remain, an odd number, so one x goes first and 124 letters follow.
    const int own = bytes - int(ending.toUtf8().size());
    return QString(own % 2, 'x') + QString(own / 2, QChar(0xe9)) + ending;
}

} // namespace

void TestPhotoWalk::titles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("camera name") << "DSC01234.JPG"
                                 << "DSC01234";
    QTest::newRow("numbered") << "01 Beach at dawn.jpg"
                              << "Beach at dawn";
    QTest::newRow("dated") << "2003-08-16 Party.jpg"
                           << "Party";
    QTest::newRow("brackets") << "(1) Cat.jpg"
                              << "Cat";
    QTest::newRow("underscore stays") << "_1.jpg"
                                      << "_1";
    QTest::newRow("one digit") << "1a.jpg"
                               << "a";
    // Nothing is left once the digits go, so a fixed text takes the place of an empty title.
    // longSectionsKeepTheirOrder expects the same for names such as 1-000.jpg.
    QTest::newRow("digits only") << "001.jpg"
                                 << "No title";
    QTest::newRow("date only") << "2003-08-16.jpg"
                               << "No title";
    QTest::newRow("doubled extension") << "Dog.jpg.jpg"
                                       << "Dog.jpg";
    QTest::newRow("letters beyond ASCII") << "3 Åland.jpg"
                                          << "Åland";
}

void TestPhotoWalk::titles()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(titleFromFileName(file), title);
}

void TestPhotoWalk::everyStageMeetsThePhotosInTheSameOrder()
{
    PhotoTree tree;
    tree.addPhoto("Summer/IMG_2.jpg");
    tree.addPhoto("Summer/IMG_1.JPG");
    tree.addPhoto("Summer/B/b.jpg");
    tree.addPhoto("Summer/a/a.jpg");
    tree.addPhoto("top.jpg");
    const RecordingHost host = buildRecorded(tree.request());
    const QString p = tree.photos();
    // A folder's own photos come before those of its subfolders. Folder a comes before B, although
    // B has the smaller character code, because letter case is ignored.
    const QStringList expected = {p + "/top.jpg", p + "/Summer/IMG_1.JPG", p + "/Summer/IMG_2.jpg",
                                  p + "/Summer/a/a.jpg", p + "/Summer/B/b.jpg"};
    // The scan before anything is written meets them first, in the same order.
    QCOMPARE(host.progressLines.mid(0, expected.size()),
             QStringList(expected).replaceInStrings(QRegularExpression("^"), "Checking: "));
    // Replacing the empty match at the start of a string puts the step in front of it.
    // replaceInStrings changes the list it is called on, so every step starts from a fresh copy of
    // expected.
    for (const QString step : {"Section entry: ", "Copying: "})
        QCOMPARE(stepLines(host, step), QStringList(expected).replaceInStrings(QRegularExpression("^"), step));
    // Four folders hold photos directly: the top one, Summer, a and B.
    QCOMPARE(readLines(tree.album() + "/album.htm").filter(".\\Sections\\").size(), 4);
}

void TestPhotoWalk::sameNamedFoldersFormOneSection()
{
    PhotoTree tree;
    tree.addPhoto("2002/Summer/beach.jpg");
    tree.addPhoto("2003/Summer/alps.jpg");
    buildRecorded(tree.request());
    const QStringList sectionLinks = readLines(tree.album() + "/album.htm").filter("Sections");
    QCOMPARE(sectionLinks.size(), 2); // the heading and one link
    // The photos keep the order of the walk, 2002 before 2003. Sorting the merged section by name
    // would put alps first.
    QCOMPARE(readLines(tree.album() + "/Sections/Summer.htm").filter("Pages").join('\n'),
             QString(R"(<p class="content"><a href="..\Pages\beach.htm">beach</a></p>)"
                     "\n"
                     R"(<p class="content"><a href="..\Pages\alps.htm">alps</a></p>)"));
    // The chain of pages runs through the merged section, so the page before alps belongs to a
    // photo from another folder.
    QVERIFY(readText(tree.album() + "/Pages/alps.htm").contains(R"(<a href="beach.htm" title="Previous">)"));
}

void TestPhotoWalk::coverPhotoTakesNoPartInTheWalk()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    request.coverPhotoPath = tree.addPhoto("Cover/cover.jpg");
    buildRecorded(request);
    // Cover holds no other photo, so it gets no section. The picture has no page either, yet it is
    // still copied into Photos.
    QCOMPARE(entries(tree.album() + "/Sections"), QStringList({"Trip.htm", "TripTN.htm"}));
    QCOMPARE(entries(tree.album() + "/Pages"), QStringList({"a$H.htm", "a.htm"}));
    QCOMPARE(entries(tree.album() + "/Photos"), QStringList({"a.jpg", "cover.jpg"}));
}

void TestPhotoWalk::hiddenAndOtherFilesStayOut()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/.hidden.jpg");
    tree.addPhoto(".cache/b.jpg");
    // addFile takes its path from the root of the tree, so photos/ is spelled out, while addPhoto
    // starts inside that folder. The ending .jpeg is passed over just as .txt is.
    tree.addFile("photos/Trip/c.jpeg");
    tree.addFile("photos/Trip/notes.txt");
    buildRecorded(tree.request());
    QCOMPARE(entries(tree.album() + "/Photos"), QStringList({"a.jpg"}));
}

void TestPhotoWalk::albumFolderInsideThePhotosIsNeverWalked()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    const QString albumFolder = tree.photos() + "/web";
    // The album is written into the folder of its home page, so this puts Photos, Pages and
    // Sections below the very folder being walked.
    request.homePagePath = albumFolder + "/album.htm";
    QDir().mkpath(albumFolder);
    for (int round = 0; round < 2; ++round) { // the second build finds the first one's copies
        const RecordingHost host = buildRecorded(request);
        QCOMPARE(host.notices.size(), 1);
        QCOMPARE(stepLines(host, "Copying: "), QStringList({"Copying: " + tree.photos() + "/Trip/a.jpg"}));
    }
    QCOMPARE(entries(albumFolder + "/Sections"), QStringList({"Trip.htm", "TripTN.htm"}));
}

void TestPhotoWalk::photosWithTheSameNameAreAllKept()
{
    PhotoTree tree;
    // The pictures differ in width, from 10 pixels here to 60 for the cover, so their bytes differ
    // and the comparison further down tells which photo got which name.
    const QString first = tree.addPhoto("A/IMG_0001.JPG", 10, 10);
    const QString second = tree.addPhoto("B/IMG_0001.JPG", 20, 10);
    const QString third = tree.addPhoto("C/img_0001.jpg", 30, 10);
    const QString own = tree.addPhoto("D/IMG_0001~2.JPG", 40, 10); // a name the renaming must not take
    const QString coverTwin = tree.addPhoto("E/cover.jpg", 50, 10);
    AlbumRequest request = tree.request();
    QImage coverImage(60, 10, QImage::Format_RGB32);
    coverImage.fill(Qt::blue);
    QByteArray coverJpeg;
    QBuffer coverBuffer(&coverJpeg);
    QVERIFY(coverBuffer.open(QIODevice::WriteOnly) && coverImage.save(&coverBuffer, "JPEG"));
    const QString cover = tree.addFile("elsewhere/Cover.JPG", coverJpeg);
    request.coverPhotoPath = cover;
    buildRecorded(request);

    const QString photos = tree.album() + "/Photos/";
    // The first photo met keeps its name. The second would become IMG_0001~2, but D has a photo of
    // that name, so it gets ~3; the third, equal when case is ignored, gets ~4. The cover keeps
    // Cover.JPG, and the photo cover.jpg gives way to it with ~2.
    const QList<QPair<QString, QString>> expected = {{first, "IMG_0001.JPG"},
                                                     {second, "IMG_0001~3.JPG"},
                                                     {third, "img_0001~4.jpg"},
                                                     {own, "IMG_0001~2.JPG"},
                                                     {coverTwin, "cover~2.jpg"}};
    for (const auto &[source, albumName] : expected) {
        QFile copy(photos + albumName), original(source);
        QVERIFY2(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly), qPrintable(albumName));
        QCOMPARE(copy.readAll(), original.readAll());
        const QString page = tree.album() + "/Pages/" + albumName.chopped(4) + ".htm";
        QVERIFY2(readText(page).contains(R"(src="..\Photos\)" + albumName + "\""), qPrintable(page));
        QVERIFY(QFile::exists(tree.album() + "/Pages/" + albumName.chopped(4) + "$H.htm"));
    }
    QFile coverCopy(photos + "Cover.JPG"), coverOriginal(cover);
    QVERIFY(coverCopy.open(QIODevice::ReadOnly) && coverOriginal.open(QIODevice::ReadOnly));
    QCOMPARE(coverCopy.readAll(), coverOriginal.readAll());
    QVERIFY(readText(tree.album() + "/Sections/B.htm").contains(R"(..\Pages\IMG_0001~3.htm)"));
    QVERIFY(readText(tree.album() + "/Sections/CTN.htm").contains(R"(..\Photos\img_0001~4.jpg)"));
}

// A photo owns NAME.htm and NAME$H.htm, a section NAME.htm and NAMETN.htm: a name of up to 255
// bytes whose pages would not be is given a shorter one, cut at a character, with "~2".
void TestPhotoWalk::namesTooLongForTheirPagesAreCut_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("twice"); // the photo also in a folder met before
    QTest::addColumn<QString>("albumPhoto");
    QTest::addColumn<QString>("sectionPage");
    // Cut to 247 bytes, which "~2" and "$H.htm" (or "TN.htm") make 255, or to 246 when the
    // 247th byte lies within a character.
    const QString cutPhoto = nameOfBytes(253, "~2.jpg");
    QTest::newRow("photo of 250 bytes") << "Trip" << nameOfBytes(250, ".jpg") << false << nameOfBytes(250, ".jpg")
                                        << "Trip";
    // The longest name that stays whole: 249 bytes before the ending and the six of $H.htm make
    // 255.
    QTest::newRow("photo of 253 bytes") << "Trip" << nameOfBytes(253, ".jpg") << false << nameOfBytes(253, ".jpg")
                                        << "Trip";
    // The 250 bytes before the ending are all two-byte letters. A cut at 247 would split the 124th
    // letter, so 246 bytes stay.
    QTest::newRow("photo of 254 bytes, cut within a character")
        << "Trip" << nameOfBytes(254, ".jpg") << false << nameOfBytes(252, "~2.jpg") << "Trip";
    QTest::newRow("photo of 255 bytes") << "Trip" << nameOfBytes(255, ".jpg") << false << cutPhoto << "Trip";
    // The name would fit if it were free, but with ~2 added its page would need 249 + 2 + 6 = 257
    // bytes, so it is cut to 247 before the suffix goes on.
    QTest::newRow("photo of 253 bytes, twice") << "Trip" << nameOfBytes(253, ".jpg") << true << cutPhoto << "Trip";
    QTest::newRow("folder of 249 bytes") << nameOfBytes(249) << "a.jpg" << false << "a.jpg" << nameOfBytes(249);
    QTest::newRow("folder of 250 bytes, cut within a character")
        << nameOfBytes(250) << "a.jpg" << false << "a.jpg" << nameOfBytes(246) + "~2";
    QTest::newRow("folder of 255 bytes") << nameOfBytes(255) << "a.jpg" << false << "a.jpg" << nameOfBytes(247) + "~2";
}

void TestPhotoWalk::namesTooLongForTheirPagesAreCut()
{
    QFETCH(QString, folder);
    QFETCH(QString, photo);
    QFETCH(bool, twice);
    QFETCH(QString, albumPhoto);
    QFETCH(QString, sectionPage);
    PhotoTree tree;
    // A is walked before Trip, so this photo takes the name first and the one under test has to
    // give way.
    if (twice)
        tree.addPhoto("A/" + photo, 10, 10);
    const QString source = tree.addPhoto(folder + "/" + photo, 30, 20);
    AlbumRequest request = tree.request();
    request.design.thumbnails = true;
    QStringList before;
    for (int round = 0; round < 2; ++round) { // a rebuild gives every file the same name
        RecordingHost host;
        QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
        QStringList files;
        for (const char *sub : {"Photos", "Thumbnails", "Pages", "Sections"})
            files << entries(tree.album() + "/" + sub);
        // One photo gives a copy, a thumbnail, two pages and two section pages, six files in all.
        // The photo in A, with a section of its own, doubles that.
        QCOMPARE(files.size(), twice ? 12 : 6);
        if (round == 1)
            QCOMPARE(files, before);
        before = files;
    }
    QFile copy(tree.album() + "/Photos/" + albumPhoto), original(source);
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    QVERIFY(QFile::exists(tree.album() + "/Thumbnails/" + albumPhoto));
    QVERIFY(readText(tree.album() + "/Pages/" + albumPhoto.chopped(4) + "$H.htm").contains(albumPhoto));
    QVERIFY(readText(tree.album() + "/Sections/" + sectionPage + "TN.htm").contains(albumPhoto.chopped(4)));
    QVERIFY(QFile::exists(tree.album() + "/Sections/" + sectionPage + ".htm"));
}

void TestPhotoWalk::longSectionsKeepTheirOrder()
{
    // Enough entries that the section pages go to disk in several pieces, with two folders
    // of the same name taking turns with another section.
    PhotoTree tree;
    QStringList expected;
    for (const char *folder : {"1/Trip", "2/Other", "3/Trip"}) {
        for (int i = 0; i < 400; ++i) {
            // The folder's digit keeps names from clashing, so none is renamed. Padding the number
            // to three digits, as in 1-007.jpg, makes the order by name equal the order by number.
            const QString name = QString("%1-%2.jpg").arg(QChar(folder[0])).arg(i, 3, 10, QChar('0'));
            tree.addFile(QString("photos/%1/%2").arg(folder, name));
            if (QByteArray(folder).endsWith("Trip"))
                expected
                    << QString(R"(<p class="content"><a href="..\Pages\%1.htm">No title</a></p>)").arg(name.chopped(4));
        }
    }
    buildRecorded(tree.request());
    QCOMPARE(readLines(tree.album() + "/Sections/Trip.htm").filter("Pages"), expected);
    QCOMPARE(readLines(tree.album() + "/Sections/TripTN.htm").filter(R"(<td width="20%">)").size(), 800);
}

void TestPhotoWalk::coverPhotoPickedFromTheAlbumSurvives()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    QDir().mkpath(tree.album() + "/Photos");
    // The cover chosen is the very file its copy would be written to, so emptying the target
    // before reading the source would lose the picture.
    QFile::copy(tree.photos() + "/Trip/a.jpg", tree.album() + "/Photos/cover.jpg");
    QFile original(tree.album() + "/Photos/cover.jpg");
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    request.coverPhotoPath = tree.album() + "/Photos/cover.jpg";
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QFile after(tree.album() + "/Photos/cover.jpg");
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    // Two empty files would compare equal as well, so the size shows that there was a picture to
    // lose.
    QVERIFY(before.size() > 100);
}

// A core application is enough, as QImage needs no window system.
QTEST_GUILESS_MAIN(TestPhotoWalk)
// The walk sorts by keys folded once; the order must be the one comparing the names whole
// ignoring case gives, for letters beyond ASCII and beyond the basic plane too.
void TestPhotoWalk::walkOrderIgnoresLetterCaseAsQtDoes()
{
    // The three sigmas fold to one letter. U+10400 and U+10428 are a case pair outside the basic
    // plane, followed by b and a, so the name ending in a comes first only if the pair is folded.
    // U+FFFD sorts after both by UTF-16 unit but before them by code point, which tells the two
    // ways of comparing apart.
    QStringList names{"b.jpg",
                      "B.jpg",
                      "a.jpg",
                      "Ä.jpg",
                      "ä.jpg",
                      "straße.jpg",
                      "STRASSE.jpg",
                      "İ.jpg",
                      "i.jpg",
                      "ς.jpg",
                      "Σ.jpg",
                      "σ.jpg",
                      "\U00010400b.jpg",
                      "\U00010428a.jpg",
                      "\U0001E900.jpg",
                      "\U0001E922.jpg",
                      "\uFFFD.jpg",
                      "Ω.jpg",
                      "ω.jpg",
                      "z",
                      "Z1",
                      "z1",
                      "",
                      "10.jpg",
                      "9.jpg"};
    // A new shuffle in each round shows that the result does not hang on the order the names came
    // in.
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), *QRandomGenerator::global());
        QStringList expected = names;
        // Names equal but for case fall back on the plain comparison, so B.jpg comes before b.jpg.
        // That leaves no ties among these distinct names, and just one order is right.
        std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        QStringList sorted = names;
        sortForWalk(sorted);
        QCOMPARE(sorted, expected);
    }
}

#include "test_photo_walk.moc"
