/*
 * Builds albums with the thumbnail option on and checks the pictures written to Thumbnails and
 * Thumbnails/2x, the section pages that show them and what the host is told. Most tests run the
 * whole build through createAlbum; the one on damaged photos calls makeThumbnails directly.
 * Whether a thumbnail was made again is judged by comparing file stamps taken before and after a
 * further build, so a stamp has to be taken after the test's own changes to that file. Small host
 * types derived from RecordingHost step in during a build, to delete a photo or to cancel.
 */
#include "album/build/album_build.h"
#include "album/host/build_report.h"
#include "album/media/thumbnail_size.h"
#include "album/media/thumbnails.h"
#include "album/rebuild/build_context.h"
#include "support/file_stamp.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace lumifolio;

class TestThumbnails : public QObject {
    Q_OBJECT
private slots:
    void thumbnailsAreMadeAndShown_data();
    void thumbnailsAreMadeAndShown();
    void colourComesOutInSrgb();
    void onlyThumbnailsOfChangedPhotosAreMadeAgain();
    void aThumbnailGoesByWhatItRecordsOfItsPhoto_data();
    void aThumbnailGoesByWhatItRecordsOfItsPhoto();
    void anUndecodablePhotoShowsItselfAndIsNamed();
    void aDamagedPhotoIsNamedQuietly();
    void aPhotoGoneBeforeItsThumbnailStopsTheBuild();
    void withoutTheOptionNothingChanges();
    void aCancelledStageLeavesNoHalfMadeThumbnail();
    void aThumbnailMadeAloneIsTheOneMadeWithItsTwin_data();
    void aThumbnailMadeAloneIsTheOneMadeWithItsTwin();
};

namespace {

AlbumRequest withThumbnails(const PhotoTree &tree, bool thumbnails = true)
{
    AlbumRequest request = tree.request();
    // The thumbnails are part of the album's design settings, so the rest of the request stays as
    // the tree gives it.
    request.design.thumbnails = thumbnails;
    return request;
}

BuildOutcome build(const AlbumRequest &request, RecordingHost &host)
{
    return createAlbum({request, programFolder()}, host).outcome;
}

BuildOutcome build(const AlbumRequest &request)
{
    RecordingHost host;
    return build(request, host);
}

// A photo of noise, whose picture data is most of the file.
QByteArray noisyJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. Noise hardly compresses, so a cut or a
    // changed byte well inside the file falls into picture data and not into a header.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // QVERIFY returns without a value and so cannot stand in a function that returns one; qFatal
    // ends the program instead.
    if (!image.save(&buffer, "JPEG"))
        qFatal("cannot make the test JPEG");
    return jpeg;
}

// The JPEG comment segments of a file, as text.
QStringList commentsIn(const QString &path)
{
    QStringList comments;
    for (const JpegSegment &segment : jpegSegmentsOf(path)) {
        if (segment.marker == 0xfe)
            comments << QString::fromLatin1(segment.data);
    }
    return comments;
}

QString cellImage(const QString &folder, const QString &photoFile)
{
    // Ends inside the opening of the title attribute, so the title itself is left open. The file
    // name must be given as the link holds it, with # as %23. Passing both strings to one arg call
    // fills the two places in a single pass, so a %23 in the name is not taken for a place marker.
    return QString(R"(<div align="center"><img src="..\%1\%2" border ="0" height="70" title=")").arg(folder, photoFile);
}

} // namespace

void TestThumbnails::thumbnailsAreMadeAndShown_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<QSize>("thumbnail2x");
    // Widths are rounded to the nearest pixel: 400 x 70 / 300 is 93.3, giving 93, and 400 x 140 /
    // 300 is 186.7, giving 187.
    QTest::newRow("landscape") << QSize(400, 300) << 1 << QSize(93, 70) << QSize(187, 140);
    QTest::newRow("portrait") << QSize(300, 400) << 1 << QSize(53, 70) << QSize(105, 140);
    // Stored on its side: the scaled size is that of the turned photo.
    QTest::newRow("turned a quarter") << QSize(400, 300) << 6 << QSize(53, 70) << QSize(105, 140);
    // A height of 60 is below both 70 and 140, so both files keep the photo's size.
    QTest::newRow("lower than a 2x thumbnail is not blown up") << QSize(90, 60) << 1 << QSize(90, 60) << QSize(90, 60);
    // A height of 100 is scaled down to 70 for the small one, but is below 140, so the 2x one
    // stays at 300 x 100.
    QTest::newRow("between the two") << QSize(300, 100) << 1 << QSize(210, 70) << QSize(300, 100);
    // One pixel higher than the 2x thumbnail, so it is still scaled: 1000 x 140 / 141 is 992.9,
    // giving 993.
    QTest::newRow("a panorama") << QSize(1000, 141) << 1 << QSize(496, 70) << QSize(993, 140);
}

void TestThumbnails::thumbnailsAreMadeAndShown()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QSize, thumbnail);
    QFETCH(QSize, thumbnail2x);
    PhotoTree tree;
    // The # in the name tests the links: the file on disk keeps it, while the page has to write
    // %23.
    tree.addFile("photos/Trip/a #1.jpg", jpegWithOrientation(stored.width(), stored.height(), quint8(orientation)));
    tree.addPhoto("Trip/c.jpg", 800, 600);

    RecordingHost host;
    QCOMPARE(build(withThumbnails(tree), host), BuildOutcome::Completed);

    QCOMPARE(shownSize(tree.album() + "/Thumbnails/a #1.jpg"), thumbnail);
    QCOMPARE(shownSize(tree.album() + "/Thumbnails/2x/a #1.jpg"), thumbnail2x);
    // What pages give as the cell's size, from the photo's size alone.
    const QSize shown = orientation == 6 ? stored.transposed() : stored;
    // The size a page gives and the size of the file must agree to the pixel. If the two were
    // rounded differently, the browser would stretch the picture.
    QCOMPARE(thumbnailSizeFor(shown, ThumbnailHeight1x), thumbnail);
    QCOMPARE(thumbnailSizeFor(shown, ThumbnailHeight2x), thumbnail2x);
    // Already upright: nothing left for a browser to turn it by.
    for (const char *folder : {"/Thumbnails/", "/Thumbnails/2x/"})
        QCOMPARE(QImageReader(tree.album() + folder + "a #1.jpg").transformation(),
                 QImageIOHandler::TransformationNone);
    QCOMPARE(shownSize(tree.album() + "/Thumbnails/c.jpg"), QSize(93, 70));
    const QString page = readText(tree.album() + "/Sections/TripTN.htm");
    QVERIFY(page.contains(cellImage("Thumbnails", "a %231.jpg")));
    QVERIFY(page.contains(cellImage("Thumbnails", "c.jpg")));
    // No cell may fall back to the full photo copy when both thumbnails could be made.
    QVERIFY(!page.contains(R"(..\Photos\)"));
    QVERIFY(host.warnings.isEmpty());
    QVERIFY(host.progressLines.contains("Thumbnail: " + tree.photos() + "/Trip/c.jpg"));
}

void TestThumbnails::colourComesOutInSrgb()
{
    PhotoTree tree;
    tree.addFile("photos/Trip/a.jpg", adobeGreenJpeg(400, 300));
    QCOMPARE(build(withThumbnails(tree)), BuildOutcome::Completed);

    const QImage thumbnail(tree.album() + "/Thumbnails/2x/a.jpg");
    // The difference comes back as text: empty when the colours match, otherwise the message shown
    // on failure.
    const QString mismatch = adobeGreenMismatch(thumbnail);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestThumbnails::onlyThumbnailsOfChangedPhotosAreMadeAgain()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 400, 300);
    const QString changed = tree.addPhoto("Trip/b.jpg", 400, 300);
    const QString gone = tree.addPhoto("Trip/c.jpg", 400, 300);
    AlbumRequest request = withThumbnails(tree);
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString thumbnails = tree.album() + "/Thumbnails/";
    // The stamps tell whether the file itself was replaced, which the picture alone could not
    // show: a thumbnail made again from the same photo looks the same.
    const Stamp a = stampOf(thumbnails + "a.jpg"), b = stampOf(thumbnails + "b.jpg");
    // An inode of 0 names no real file, and the comparisons below would prove nothing with such
    // stamps.
    QVERIFY(a.inode != 0 && b.inode != 0);

    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(stampOf(thumbnails + "a.jpg"), a);
    QCOMPARE(stampOf(thumbnails + "b.jpg"), b);

    tree.addPhoto("Trip/b.jpg", 300, 400);
    // A fixed time far from the present makes sure that the photo's time differs from the first
    // build's, even when both writes fall within one tick of the file system's clock.
    setTime(changed, 1500000000);
    QVERIFY(QFile::remove(gone));
    // Lets the build delete the thumbnails of c.jpg without asking.
    request.removeStale = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(stampOf(thumbnails + "a.jpg"), a);
    QVERIFY(stampOf(thumbnails + "b.jpg").inode != b.inode);
    // The new b.jpg is upright, 300 x 400, so 52.5 rounds up to a width of 53 here and the 2x file
    // is 105 wide.
    QCOMPARE(shownSize(thumbnails + "b.jpg"), QSize(53, 70));
    QCOMPARE(shownSize(thumbnails + "2x/b.jpg"), QSize(105, 140));
    QVERIFY(!QFile::exists(thumbnails + "c.jpg"));
    QVERIFY(!QFile::exists(thumbnails + "2x/c.jpg"));

    // A full build makes even the thumbnail of an unchanged photo again, so a.jpg now has to be
    // another file.
    request.fullBuild = true;
    QCOMPARE(build(request), BuildOutcome::Completed);
    QVERIFY(stampOf(thumbnails + "a.jpg").inode != a.inode);
    // Hidden files are listed as well, so a leftover working file would make the lists differ.
    QCOMPARE(QDir(thumbnails).entryList(QDir::Files | QDir::Hidden), QStringList({"a.jpg", "b.jpg"}));
    QCOMPARE(QDir(thumbnails + "2x").entryList(QDir::Files | QDir::Hidden), QStringList({"a.jpg", "b.jpg"}));
}

void TestThumbnails::aThumbnailGoesByWhatItRecordsOfItsPhoto_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("madeAgain");
    QTest::newRow("nothing") << "" << false;
    // Copied, or on FAT and exFAT, which keep no file's time to the nanosecond.
    QTest::newRow("the thumbnail's own time") << "thumbnail time" << false;
    // The time is put back to the old one, so a record of the time alone would miss this change.
    QTest::newRow("the photo, for one of another size at the same time") << "photo replaced" << true;
    QTest::newRow("the photo's time") << "photo time" << true;
    QTest::newRow("a thumbnail that records nothing, of the photo's time") << "thumbnail unrecorded" << true;
}

void TestThumbnails::aThumbnailGoesByWhatItRecordsOfItsPhoto()
{
    QFETCH(QString, change);
    QFETCH(bool, madeAgain);
    PhotoTree tree;
    const QString photo = tree.addPhoto("Trip/a.jpg", 400, 300);
    // Fixed before the first build, so that the changes below can restore exactly this time or
    // miss it by one second.
    setTime(photo, 1500000000);
    const AlbumRequest request = withThumbnails(tree);
    QCOMPARE(build(request), BuildOutcome::Completed);
    const QString thumbnail = tree.album() + "/Thumbnails/a.jpg";
    // The thumbnail keeps its record of the photo in a single JPEG comment. The same count at the
    // end shows that a thumbnail made again does not gather a second one.
    QCOMPARE(commentsIn(thumbnail).size(), 1);

    if (change == "thumbnail time") {
        setTime(thumbnail, 1600000000);
    } else if (change == "photo replaced") {
        tree.addPhoto("Trip/a.jpg", 200, 400);
        setTime(photo, 1500000000);
    } else if (change == "photo time") {
        setTime(photo, 1500000001);
    } else if (change == "thumbnail unrecorded") {
        QVERIFY(QImage(photo).scaledToHeight(70).save(thumbnail, "JPEG")); // as builds before the record made
        // Gives the thumbnail the photo's own time, so that only the lack of a record can be the
        // reason to make it again.
        setTime(thumbnail, 1500000000);
    }
    // Taken after the change, so that setting the thumbnail's time does not itself count as making
    // it again.
    const Stamp before = stampOf(thumbnail);
    QCOMPARE(build(request), BuildOutcome::Completed);
    QCOMPARE(!(stampOf(thumbnail) == before), madeAgain);
    // The replacement is 200 x 400, which gives 35 x 70; in the other rows the photo stays 400 x
    // 300.
    QCOMPARE(shownSize(thumbnail), change == "photo replaced" ? QSize(35, 70) : QSize(93, 70));
    QCOMPARE(commentsIn(thumbnail).size(), 1);
}

void TestThumbnails::anUndecodablePhotoShowsItselfAndIsNamed()
{
    PhotoTree tree;
    tree.addPhoto("Trip/good.jpg", 400, 300);
    const QString bad = tree.addFile("photos/Trip/bad.jpg", "not a picture");

    RecordingHost host;
    QCOMPARE(build(withThumbnails(tree), host), BuildOutcome::Completed);

    QVERIFY(host.created);
    QVERIFY(host.failures.isEmpty());
    // One warning for the photo, although two thumbnails are missing.
    QCOMPARE(host.warnings.size(), 1);
    QVERIFY2(host.warnings.first().contains(bad), qPrintable(host.warnings.first()));
    QVERIFY(!QFile::exists(tree.album() + "/Thumbnails/bad.jpg"));
    QVERIFY(!QFile::exists(tree.album() + "/Thumbnails/2x/bad.jpg"));
    // The copy in Photos is made even though the file is no picture, and the cell checked below
    // points to it.
    QVERIFY(QFile::exists(tree.album() + "/Photos/bad.jpg"));
    const QString page = readText(tree.album() + "/Sections/TripTN.htm");
    QVERIFY(page.contains(cellImage("Photos", "bad.jpg")));
    QVERIFY(page.contains(cellImage("Thumbnails", "good.jpg")));
}

// Qt's JPEG reader prints a warning of its own for each fault in a photo's picture data; the
// build names the photo instead, in every build, whether its thumbnail is made or kept.
void TestThumbnails::aDamagedPhotoIsNamedQuietly()
{
    // Has to come before the first decoding: from here on a warning that mentions JPEG fails the
    // test.
    QTest::failOnWarning(QRegularExpression("JPEG"));
    PhotoTree tree;
    const QString good = tree.addPhoto("Trip/good.jpg", 400, 300);
    const QByteArray whole = noisyJpeg(400, 300);
    const QString cut = tree.addFile("photos/Trip/cut.jpg", whole.left(whole.size() * 2 / 3));
    QByteArray scrambled = whole;
    // Two bytes are replaced by two, so the file keeps its length and the fault lies only in its
    // content.
    scrambled.replace(scrambled.size() / 2, 2, "\xff\xd0"); // a marker amid the picture data
    const QString garbled = tree.addFile("photos/Trip/garbled.jpg", scrambled);
    const AlbumPlan settings = planAlbum(tree.request());
    // The stage is called without the build around it, so the test makes the folders it writes to.
    QVERIFY(QDir().mkpath(settings.albumFolder + "/Thumbnails/2x"));
    const QVector<PhotoJob> jobs = {{good, "good.jpg"}, {cut, "cut.jpg"}, {garbled, "garbled.jpg"}};

    for (int round = 0; round < 2; ++round) { // the second keeps the thumbnails
        RecordingHost host;
        QStringList damaged;
        const BuildContext outsideBuild;
        // The returned list is for photos that cannot be decoded at all and must stay empty.
        // Damaged ones are still decoded in part and go to the separate list.
        QVERIFY(makeThumbnails(outsideBuild, settings, jobs, host, &damaged).isEmpty());
        // The damaged photos come in the order of the jobs, in the second round too, when their
        // thumbnails already exist.
        QCOMPARE(damaged, QStringList({cut, garbled}));
        const QString warning = undecodablePhotosText({}, damaged);
        QVERIFY2(warning.startsWith("2 photos are damaged") && warning.contains(cut) && warning.contains(garbled),
                 qPrintable(warning));
        // A damaged photo still gets a thumbnail of the full size: 400 x 300 gives 93 x 70.
        QCOMPARE(shownSize(settings.albumFolder + "/Thumbnails/cut.jpg"), QSize(93, 70));
    }
}

// A photo removed after the scan met it is a tree that changed, not a thumbnail's fault.
void TestThumbnails::aPhotoGoneBeforeItsThumbnailStopsTheBuild()
{
    struct RemovingHost : RecordingHost {
        QString photo;
        void progress(const QString &line, int number, int total) override
        {
            RecordingHost::progress(line, number, total);
            // The section entry comes after the scan and before the thumbnails, so the photo is
            // known to the build but gone when its thumbnail is due.
            if (line == "Section entry: " + photo)
                QFile::remove(photo);
        }
    };
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    RemovingHost host;
    // The host needs the path before the build starts, since it compares progress lines with it.
    host.photo = tree.addPhoto("Trip/b.jpg");
    QCOMPARE(build(withThumbnails(tree), host), BuildOutcome::Failed);
    // The message names the folder and asks for a new build. A warning about an undecodable photo
    // would put the blame on the wrong thing.
    QCOMPARE(host.failures,
             QStringList{"The photos in " + tree.photos()
                         + "/Trip changed while the album was being built. Please create the album again."});
}

void TestThumbnails::withoutTheOptionNothingChanges()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 400, 300);
    QCOMPARE(build(withThumbnails(tree, false)), BuildOutcome::Completed);
    // Not even an empty folder may appear.
    QVERIFY(!QFileInfo::exists(tree.album() + "/Thumbnails"));
    QVERIFY(readText(tree.album() + "/Sections/TripTN.htm").contains(cellImage("Photos", "a.jpg")));
}

void TestThumbnails::aCancelledStageLeavesNoHalfMadeThumbnail()
{
    // Stops the build at the first thumbnail done, with the others under way.
    struct CancellingHost : RecordingHost {
        bool stop = false;
        void progress(const QString &line, int number, int total) override
        {
            RecordingHost::progress(line, number, total);
            // Once set, stop stays set, whatever progress lines still come in from work under way.
            stop = stop || line.startsWith("Thumbnail: ");
        }
        bool cancelled() override { return stop; }
    };
    // Each worker finishes the thumbnail it is making: far more photos than workers, and
    // photos big enough that the rest are not all made by the time the build stops.
    const int count = 3 * QThread::idealThreadCount() + 12;
    PhotoTree tree;
    for (int n = 1; n <= count; ++n)
        tree.addPhoto(QString("Trip/%1.jpg").arg(n), 2000, 1500);
    CancellingHost host;
    QCOMPARE(build(withThumbnails(tree), host), BuildOutcome::Cancelled);
    const QDir thumbnails(tree.album() + "/Thumbnails");
    // A working file is recognised by .part in its name; hidden files are included so that none is
    // overlooked.
    QVERIFY(thumbnails.entryList(QDir::Files | QDir::Hidden).filter(".part").isEmpty());
    // Shows that the stop really fell within the stage. With all thumbnails made, the check above
    // would prove little.
    QVERIFY(thumbnails.entryList(QDir::Files).size() < count);

    QCOMPARE(build(withThumbnails(tree)), BuildOutcome::Completed);
    // The next build makes up what is missing, and the exact count leaves no room for extra files.
    QCOMPARE(thumbnails.entryList(QDir::Files | QDir::Hidden).size(), count);
}

void TestThumbnails::aThumbnailMadeAloneIsTheOneMadeWithItsTwin_data()
{
    QTest::addColumn<QString>("missing");
    // The value is a path below Thumbnails, used as it stands to delete the file.
    QTest::newRow("1x") << "a.jpg";
    QTest::newRow("2x") << "2x/a.jpg";
}

// A stopped build may leave one of a photo's two thumbnails; the next one makes the other
// exactly as a build that made both would, byte for byte.
void TestThumbnails::aThumbnailMadeAloneIsTheOneMadeWithItsTwin()
{
    QFETCH(QString, missing);
    PhotoTree tree;
    // Noise brings out differences: a thumbnail scaled from an intermediate picture rather than in
    // the usual way would hardly have the same bytes.
    tree.addFile("photos/Trip/a.jpg", noisyJpeg(1600, 1200));
    QCOMPARE(build(withThumbnails(tree)), BuildOutcome::Completed);
    const QString thumbnails = tree.album() + "/Thumbnails/";
    const QStringList names{"a.jpg", "2x/a.jpg"};
    QByteArrayList whole;
    for (const QString &name : names)
        whole << readBytes(thumbnails + name);
    // An empty entry would mean that a thumbnail was not read, and the comparison at the end could
    // then hold between two empty results.
    QVERIFY(!whole.contains(QByteArray()));
    QVERIFY(QFile::remove(thumbnails + missing));
    QCOMPARE(build(withThumbnails(tree)), BuildOutcome::Completed);
    // Both files are compared: the one left in place must not have changed, and the one made alone
    // must equal its first version.
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY2(readBytes(thumbnails + names[i]) == whole[i], qPrintable(names[i]));
}

QTEST_GUILESS_MAIN(TestThumbnails)
#include "test_thumbnails.moc"
