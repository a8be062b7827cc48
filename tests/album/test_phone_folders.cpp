/*
 * Builds albums from a folder of mixed phone photos and videos and checks which pictures, videos
 * and pages come out, what is reported and what is left alone by a second build. Most tests fill
 * the same folder through fillPhoneFolder, whose files are made on the spot with external tools,
 * and then hand a request to buildRecorded. The returned RecordingHost holds the warnings,
 * notices, skipped files and progress lines, which are checked together with the files in the
 * album. The expected names and counts all follow from that one folder, so a file added there
 * changes several tests.
 */
#include "album/build/album_build.h"
#include "support/phone_files.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QtTest>

using namespace lumifolio;

// A phone's folder as it comes: HEIC, PNG, WebP and JPEG photos, videos that browsers play and
// ones they do not, a Live Photo, and files that are broken.
class TestPhoneFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyPhotoAndVideoGetsItsPages();
    void brokenFilesAreNamedAndTheRestIsBuilt();
    void webSizedAlbumsPublishNoPlace();
    void placesPublishedAreCounted();
    void aRebuildMakesNothingAgain();
    void videosCanBeLeftOut();

private:
    // The phone folder in tree, under photos()/Phone.
    void fillPhoneFolder(PhotoTree &tree) const;
    bool toolsThere_ = false;
};

namespace {

// Sorted by name without regard to case, so expected lists must be in that order: Screenshot,
// sticker, VID_0005. Subfolders are not listed.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The size of the stored pixels: QImageReader::size() does not apply an orientation tag, so a
// picture passes as upright only if its pixels are.
QSize imageSize(const QString &path)
{
    return QImageReader(path).size();
}

} // namespace

void TestPhoneFolders::initTestCase()
{
    toolsThere_ =
        !QStandardPaths::findExecutable("heif-enc").isEmpty() && !QStandardPaths::findExecutable("ffmpeg").isEmpty();
}

void TestPhoneFolders::init()
{}

// Each file stands for one case: a JPEG and a HEIC sharing a stem, a HEIC with a clip of the same
// stem, a video turned for showing, one with a place in its metadata, and two pictures with
// transparency.
void TestPhoneFolders::fillPhoneFolder(PhotoTree &tree) const
{
    const QString phone = tree.photos() + "/Phone/";
    tree.addPhoto("Phone/IMG_0001.JPG", 80, 60);
    QVERIFY(!makeHeic(phone + "IMG_0001.HEIC", 64, 48).isEmpty());
    QVERIFY(!makeHeic(phone + "IMG_0003.HEIC", 48, 64).isEmpty());
    // The Live Photo's clip: short, HEVC as the iPhone records it.
    QVERIFY(!makeVideo(phone + "IMG_0003.MOV", 1, 160, 120, hevcArgs()).isEmpty());
    QVERIFY(!makeVideo(phone + "IMG_0004.MOV", 1, 160, 120, hevcArgs()).isEmpty());
    QVERIFY(turnVideoForShowing(phone + "IMG_0004.MOV"));
    // The only file given a place here; the tests on published places count on that.
    QVERIFY(!makeVideo(phone + "VID_0005.mp4", 1, 160, 120, h264Args(), {"-metadata", "location=+48.8584+002.2945/"})
                 .isEmpty());
    // Half transparent on purpose, since the album turns both files into JPEGs and that format has
    // no alpha channel.
    QImage screenshot(40, 30, QImage::Format_ARGB32);
    screenshot.fill(QColor(20, 40, 200, 128));
    QVERIFY(screenshot.save(phone + "Screenshot.PNG"));
    QVERIFY(screenshot.save(phone + "sticker.webp"));
}

void TestPhoneFolders::everyPhotoAndVideoGetsItsPages()
{
    PhotoTree tree;
    fillPhoneFolder(tree);
    AlbumRequest request = tree.request();
    request.design.thumbnails = true;
    const RecordingHost host = buildRecorded(request);
    QVERIFY2(host.warnings.isEmpty(), qPrintable(host.warnings.join('\n')));

    // The JPEG keeps its name; the HEIC of the same name is given one of its own; the clip of
    // the Live Photo is no entry of its own.
    const QStringList shown = {"IMG_0001.JPG",   "IMG_0001~2.jpg", "IMG_0003.jpg", "IMG_0004.jpg",
                               "Screenshot.jpg", "sticker.jpg",    "VID_0005.jpg"};
    QCOMPARE(filesIn(tree.album() + "/Photos"), shown);
    QCOMPARE(filesIn(tree.album() + "/Thumbnails"), shown);
    // The Live Photo's clip has no page of its own, yet its video is published beside the other
    // two for the photo's page to play.
    QCOMPARE(filesIn(tree.album() + "/Videos"), QStringList({"IMG_0003.mp4", "IMG_0004.mp4", "VID_0005.mp4"}));
    // chopped(4) takes off the extension with its dot: IMG_0001~2.jpg leads to the pages
    // IMG_0001~2.htm and IMG_0001~2$H.htm.
    for (const QString &photo : shown) {
        QVERIFY2(QFile::exists(tree.album() + "/Pages/" + photo.chopped(4) + ".htm"), qPrintable(photo));
        QVERIFY2(QFile::exists(tree.album() + "/Pages/" + photo.chopped(4) + "$H.htm"), qPrintable(photo));
    }
    // Pictures turned into JPEGs at their own size; a turned video's poster upright.
    QCOMPARE(imageSize(tree.album() + "/Photos/IMG_0003.jpg"), QSize(48, 64));
    // The video is stored as 160 by 120 and turned for showing, so its poster must come out as 120
    // by 160.
    QCOMPARE(imageSize(tree.album() + "/Photos/IMG_0004.jpg"), QSize(120, 160));
    const QString videoPage = readText(tree.album() + "/Pages/IMG_0004.htm");
    QVERIFY(videoPage.contains("<video"));
    QVERIFY(videoPage.contains("Videos/IMG_0004.mp4"));
    QVERIFY(readText(tree.album() + "/Pages/IMG_0003.htm").contains("Videos/IMG_0003.mp4"));
    QVERIFY(readText(tree.album() + "/Sections/Phone.htm").contains("Pages\\VID_0005.htm"));
    QVERIFY(host.skipped.isEmpty());
}

void TestPhoneFolders::brokenFilesAreNamedAndTheRestIsBuilt()
{
    PhotoTree tree;
    tree.addPhoto("Phone/good.jpg");
    // Three ways to be broken: a file without a byte, a video file with sound but no picture, and
    // a HEIC cut in half.
    const QString empty = tree.addFile("photos/Phone/empty.mp4", QByteArray());
    const QString sound = makeVideo(tree.photos() + "/Phone/sound.mp4", 1, 16, 16, {"-vn", "-c:a", "aac"});
    const QString heic = makeHeic(tree.photos() + "/Phone/cut.heic", 64, 48);
    QFile cut(heic);
    QVERIFY(cut.open(QIODevice::ReadWrite) && cut.resize(cut.size() / 2));
    // Closed before the build so that the shortened file is what gets read.
    cut.close();
    const RecordingHost host = buildRecorded(tree.request());
    QVERIFY(host.created);
    const QString warning = host.warnings.join('\n');
    // A warning has to give the full path, so that the user can find the file.
    for (const QString &broken : {empty, sound, heic})
        QVERIFY2(warning.contains(broken), qPrintable(warning));
    QVERIFY(QFile::exists(tree.album() + "/Pages/good.htm"));
    QVERIFY(!QFile::exists(tree.album() + "/Pages/empty.htm"));
    QVERIFY(!QFile::exists(tree.album() + "/Pages/sound.htm"));
}

void TestPhoneFolders::webSizedAlbumsPublishNoPlace()
{
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        QSKIP("exiftool is not installed");
    PhotoTree tree;
    fillPhoneFolder(tree);
    AlbumRequest request = tree.request();
    // Larger than any picture or video in the folder, which is at most 160 wide: places must go
    // even where nothing needs shrinking.
    request.design.photoSize = 1280;
    request.design.originals = false;
    const RecordingHost host = buildRecorded(request);
    QVERIFY(host.created);
    // Looks at every file in the album, videos and thumbnails included, and not just at the
    // photos.
    QDirIterator files(tree.album(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QVERIFY2(locationTags(file).isEmpty(), qPrintable(file + ": " + locationTags(file)));
    }
    QVERIFY(!host.notices.join('\n').contains("place they were taken"));
}

void TestPhoneFolders::placesPublishedAreCounted()
{
    PhotoTree tree;
    fillPhoneFolder(tree);
    const RecordingHost host = buildRecorded(tree.request());
    // With the request unchanged the place in VID_0005.mp4 is published, and the notice must count
    // that one video.
    QVERIFY2(host.notices.join('\n').contains("1 video"), qPrintable(host.notices.join('\n')));
}

void TestPhoneFolders::aRebuildMakesNothingAgain()
{
    PhotoTree tree;
    fillPhoneFolder(tree);
    AlbumRequest request = tree.request();
    request.design.thumbnails = true;
    buildRecorded(request);
    // The time each file was last written after the first build. A file written again fails the
    // comparison below even if its content is the same.
    QHash<QString, QDateTime> made;
    QDirIterator files(tree.album(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        made.insert(file, QFileInfo(file).lastModified());
    }
    const RecordingHost again = buildRecorded(request);
    // The times alone would not show a video that was converted again and then thrown away; its
    // progress lines would.
    QVERIFY(again.progressLines.filter("Video part: ").isEmpty());
    for (auto file = made.cbegin(); file != made.cend(); ++file)
        QVERIFY2(QFileInfo(file.key()).lastModified() == file.value(), qPrintable(file.key()));
}

void TestPhoneFolders::videosCanBeLeftOut()
{
    PhotoTree tree;
    fillPhoneFolder(tree);
    AlbumRequest request = tree.request();
    request.design.videos = false;
    const RecordingHost host = buildRecorded(request);
    QVERIFY(!QDir(tree.album() + "/Videos").exists());
    QVERIFY(!QFile::exists(tree.album() + "/Pages/VID_0005.htm"));
    // The Live Photo stays in the album as a plain photo, without its clip.
    QVERIFY(!readText(tree.album() + "/Pages/IMG_0003.htm").contains("Videos/"));
    // IMG_0003.MOV, IMG_0004.MOV and VID_0005.mp4: the clip of the Live Photo counts as skipped
    // too.
    QCOMPARE(host.skipped.size(), 3);
}

QTEST_GUILESS_MAIN(TestPhoneFolders)
#include "test_phone_folders.moc"
