#include "album/album_build.h"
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
    void anUndecodablePhotoShowsItselfAndIsNamed();
    void withoutTheOptionNothingChanges();
    void aCancelledStageLeavesNoHalfMadeThumbnail();
};

namespace {

// A JPEG of the given stored size whose EXIF says how to turn it (1 upright, 6 a quarter turn
// clockwise); Qt writes no orientation, so the APP1 segment is put in by hand after SOI.
QByteArray jpegWithOrientation(int width, int height, quint8 orientation)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG"))
        qFatal("cannot make the test JPEG");
    // "Exif\0\0", a big-endian TIFF header, one IFD of one entry: Orientation (0x0112), SHORT, 1.
    const QByteArray exif = QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08", 14) + QByteArray("\0\x01", 2)
        + QByteArray("\x01\x12\0\x03\0\0\0\x01\0", 9) + char(orientation) + QByteArray("\0\0", 2)
        + QByteArray("\0\0\0\0", 4);
    const int length = int(exif.size()) + 2;
    const QByteArray app1 = QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// The size of the image as shown, turned as its EXIF says.
QSize shownSize(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read().size();
}

AlbumForm formWithThumbnails(const PhotoTree &tree, bool thumbnails = true)
{
    AlbumForm form = tree.form();
    form.Design.Thumbnails = thumbnails;
    return form;
}

BuildOutcome build(const PhotoTree &tree, const AlbumForm &form, RecordingHost &host)
{
    AlbumSettings settings = tree.settings();
    return CreateAlbum(settings, form, host, programFolder());
}

BuildOutcome build(const PhotoTree &tree, const AlbumForm &form)
{
    RecordingHost host;
    return build(tree, form, host);
}

QString cellImage(const QString &folder, const QString &photoFile)
{
    return QString(R"(<div align="center"><img src="..\%1\%2" border ="0" height="70" title=")").arg(folder, photoFile);
}

} // namespace

void TestThumbnails::thumbnailsAreMadeAndShown_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("landscape") << QSize(400, 300) << 1 << QSize(187, 140);
    QTest::newRow("portrait") << QSize(300, 400) << 1 << QSize(105, 140);
    // Stored on its side: the scaled size is that of the turned photo.
    QTest::newRow("turned a quarter") << QSize(400, 300) << 6 << QSize(105, 140);
    QTest::newRow("smaller than a thumbnail is not blown up") << QSize(90, 60) << 1 << QSize(90, 60);
}

void TestThumbnails::thumbnailsAreMadeAndShown()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QSize, thumbnail);
    PhotoTree tree;
    tree.addFile("photos/Trip/a #1.jpg", jpegWithOrientation(stored.width(), stored.height(), quint8(orientation)));
    tree.addPhoto("Trip/c.jpg", 800, 600);

    RecordingHost host;
    QCOMPARE(build(tree, formWithThumbnails(tree), host), BuildOutcome::Completed);

    QCOMPARE(shownSize(tree.album() + "/Thumbnails/a #1.jpg"), thumbnail);
    // Already upright: nothing left for a browser to turn it by.
    QCOMPARE(QImageReader(tree.album() + "/Thumbnails/a #1.jpg").transformation(), QImageIOHandler::TransformationNone);
    QCOMPARE(shownSize(tree.album() + "/Thumbnails/c.jpg"), QSize(187, 140));
    const QString page = readText(tree.album() + "/Sections/TripTN.htm");
    QVERIFY(page.contains(cellImage("Thumbnails", "a %231.jpg")));
    QVERIFY(page.contains(cellImage("Thumbnails", "c.jpg")));
    QVERIFY(!page.contains(R"(..\Photos\)"));
    QVERIFY(host.warnings.isEmpty());
    QVERIFY(host.progressLines.contains("Thumbnail: " + tree.photos() + "/Trip/c.jpg"));
}

void TestThumbnails::colourComesOutInSrgb()
{
    // A saturated green in Adobe RGB lies outside sRGB: taken as sRGB unconverted, it would
    // show duller than it is.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(40, 200, 60));
    photo.setColorSpace(QColorSpace::AdobeRgb);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&buffer, "JPEG", 95));
    PhotoTree tree;
    tree.addFile("photos/Trip/a.jpg", jpeg);
    QCOMPARE(build(tree, formWithThumbnails(tree)), BuildOutcome::Completed);

    const QImage thumbnail(tree.album() + "/Thumbnails/a.jpg");
    QVERIFY(!thumbnail.colorSpace().isValid() || thumbnail.colorSpace() == QColorSpace::SRgb);
    const QColor expected =
        QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(QColor(40, 200, 60));
    const QColor shown = thumbnail.pixelColor(thumbnail.rect().center());
    QVERIFY2(qAbs(shown.red() - expected.red()) <= 6 && qAbs(shown.green() - expected.green()) <= 6
                 && qAbs(shown.blue() - expected.blue()) <= 6,
             qPrintable(QString("%1 against %2").arg(shown.name(), expected.name())));
}

void TestThumbnails::onlyThumbnailsOfChangedPhotosAreMadeAgain()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 400, 300);
    const QString changed = tree.addPhoto("Trip/b.jpg", 400, 300);
    const QString gone = tree.addPhoto("Trip/c.jpg", 400, 300);
    AlbumForm form = formWithThumbnails(tree);
    QCOMPARE(build(tree, form), BuildOutcome::Completed);
    const QString thumbnails = tree.album() + "/Thumbnails/";
    const Stamp a = stampOf(thumbnails + "a.jpg"), b = stampOf(thumbnails + "b.jpg");
    QVERIFY(a.inode != 0 && b.inode != 0);

    QCOMPARE(build(tree, form), BuildOutcome::Completed);
    QCOMPARE(stampOf(thumbnails + "a.jpg"), a);
    QCOMPARE(stampOf(thumbnails + "b.jpg"), b);

    tree.addPhoto("Trip/b.jpg", 300, 400);
    setTime(changed, 1500000000);
    QVERIFY(QFile::remove(gone));
    form.RemoveStale = true;
    QCOMPARE(build(tree, form), BuildOutcome::Completed);
    QCOMPARE(stampOf(thumbnails + "a.jpg"), a);
    QCOMPARE(stampOf(thumbnails + "b.jpg").mtime, qint64(1500000000) * 1000000000);
    QCOMPARE(shownSize(thumbnails + "b.jpg"), QSize(105, 140));
    QVERIFY(!QFile::exists(thumbnails + "c.jpg"));

    form.FullBuild = true;
    QCOMPARE(build(tree, form), BuildOutcome::Completed);
    QVERIFY(stampOf(thumbnails + "a.jpg").inode != a.inode);
    QCOMPARE(stampOf(thumbnails + "a.jpg").mtime, a.mtime);
    QCOMPARE(QDir(thumbnails).entryList(QDir::Files | QDir::Hidden), QStringList({"a.jpg", "b.jpg"}));
}

void TestThumbnails::anUndecodablePhotoShowsItselfAndIsNamed()
{
    PhotoTree tree;
    tree.addPhoto("Trip/good.jpg", 400, 300);
    const QString bad = tree.addFile("photos/Trip/bad.jpg", "not a picture");

    RecordingHost host;
    QCOMPARE(build(tree, formWithThumbnails(tree), host), BuildOutcome::Completed);

    QVERIFY(host.created);
    QVERIFY(host.failures.isEmpty());
    QCOMPARE(host.warnings.size(), 1);
    QVERIFY2(host.warnings.first().contains(bad), qPrintable(host.warnings.first()));
    QVERIFY(!QFile::exists(tree.album() + "/Thumbnails/bad.jpg"));
    QVERIFY(QFile::exists(tree.album() + "/Photos/bad.jpg"));
    const QString page = readText(tree.album() + "/Sections/TripTN.htm");
    QVERIFY(page.contains(cellImage("Photos", "bad.jpg")));
    QVERIFY(page.contains(cellImage("Thumbnails", "good.jpg")));
}

void TestThumbnails::withoutTheOptionNothingChanges()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg", 400, 300);
    QCOMPARE(build(tree, formWithThumbnails(tree, false)), BuildOutcome::Completed);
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
    QCOMPARE(build(tree, formWithThumbnails(tree), host), BuildOutcome::Cancelled);
    const QDir thumbnails(tree.album() + "/Thumbnails");
    QVERIFY(thumbnails.entryList(QDir::Files | QDir::Hidden).filter(".part").isEmpty());
    QVERIFY(thumbnails.entryList(QDir::Files).size() < count);

    QCOMPARE(build(tree, formWithThumbnails(tree)), BuildOutcome::Completed);
    QCOMPARE(thumbnails.entryList(QDir::Files | QDir::Hidden).size(), count);
}

QTEST_GUILESS_MAIN(TestThumbnails)
#include "test_thumbnails.moc"
