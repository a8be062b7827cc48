/*
 * Checks how videos are probed, how a still frame is taken from them and how they are published
 * into an album folder. initTestCase makes small clips with ffmpeg in a shared temporary folder,
 * and the tests read them by file name, so a new row usually needs its clip made there first.
 * Results are judged from outside as well: ffprobe names the codecs and tags, the MP4 boxes are
 * walked by hand, and pixels of the extracted frame show whether the picture is upright.
 * Publishing is also tested when it is stopped midway and when source and target are the same
 * file.
 */
#include "album/media/converted_video.h"
#include "album/media/video_frame.h"
#include "album/media/video_probe.h"
#include "album/media/video_publish.h"
#include "support/phone_files.h"
#include "support/planted_fifo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace lumifolio;

// Lets VideoWay be the type of a test data column, as published_data uses it.
Q_DECLARE_METATYPE(lumifolio::VideoWay)

class TestVideos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void factsAndFrame_data();
    void factsAndFrame();
    void unreadableNamed_data();
    void unreadableNamed();
    void aPipeIsNotWaitedOn();
    void published_data();
    void published();
    void stoppedLeavesTheOldFile_data();
    void stoppedLeavesTheOldFile();
    void theSourceIsNeverReplaced();
    void videoNames_data();
    void videoNames();
    void convertedSizes_data();
    void convertedSizes();

private:
    QString fixture(const QString &name) const { return fixtures_.filePath(name); }

    // Filled once by initTestCase and shared by the tests. The folder is deleted together with the
    // test object.
    QTemporaryDir fixtures_;
};

namespace {

// Returns what the program wrote to standard output. A program that does not start, runs longer
// than 120 seconds, crashes or returns non-zero ends the whole test run through qFatal, so callers
// need no error check.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// A 1 s clip, 320x240 unless told, blue with a red top-left quarter so that a turn or a
// mirror shows.
void makeClip(const QString &path, const QStringList &codecs, const QStringList &extra = {}, QSize size = {320, 240})
{
    // At 320x240 the red box covers 160x120 from the top left corner, and the clip has 25 frames
    // in its one second.
    const QString picture = QStringLiteral("color=c=blue:s=%1x%2:r=25:d=1,drawbox=x=0:y=0:w=%3:h=%4:color=red:t=fill")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(size.width() / 2)
                                .arg(size.height() / 2);
    const QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", "sine=d=1"};
    // ffmpeg applies options to the next file named, so codecs and extra have to stand after both
    // inputs and before the path to act on the output.
    run("ffmpeg", arguments + codecs + extra + QStringList{"-shortest", path});
}

const QStringList H264Aac{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"};
// A position in ISO 6709 form, latitude before longitude. The tests look for it to see whether a
// location survives publishing.
const QStringList Location{"-metadata", "location=+48.8584+002.2945/"};

// Asks ffprobe only for the entries the tests judge: codecs, pixel format, size, side data and the
// tags of the file and its streams. A check on another property needs its entry added here.
QJsonObject probed(const QString &path)
{
    return QJsonDocument::fromJson(run("ffprobe",
                                       {"-v", "error", "-show_entries",
                                        "stream=codec_name,codec_type,pix_fmt,width,height:stream_side_data:"
                                        "format_tags:stream_tags",
                                        "-of", "json", path}))
        .object();
}

// Gives the codec of the first stream of this type, or an empty string when the file has none.
QString codecOf(const QJsonObject &probe, const QString &type)
{
    for (const QJsonValue stream : probe["streams"].toArray())
        if (stream["codec_type"].toString() == type)
            return stream["codec_name"].toString();
    return {};
}

// Searches the whole probe as lower-case text, names and values alike, so a location is found
// under whichever tag it is kept, in the file's tags or in a stream's.
bool anyLocation(const QJsonObject &probe)
{
    const QJsonDocument whole(probe);
    const QByteArray text = whole.toJson().toLower();
    return text.contains("location") || text.contains("gps") || text.contains("iso6709");
}

// Where the top-level box of the type starts in an MP4; -1 when it has none.
qint64 boxAt(const QByteArray &file, const char *type)
{
    // A box starts with its size as four big-endian bytes, followed by four bytes of type. The
    // size counts this header too, so a first box of 32 bytes puts the next one at 32. The loop
    // stops when fewer than 8 bytes are left for a header.
    for (qint64 at = 0; at + 8 <= file.size();) {
        const quint32 size = qFromBigEndian<quint32>(file.constData() + at);
        if (file.mid(at + 4, 4) == type)
            return at;
        // Sizes below 8 cannot be stepped over: 0 means up to the end of the file and 1 means a
        // longer size field follows. Adding a 0 would loop for ever. The type is compared first,
        // so such a box is still found if it is the one asked for.
        if (size < 8)
            return -1;
        at += size;
    }
    return -1;
}

// The limits are wide because lossy encoding and colour conversion shift the pure red of the clip.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qBlue(pixel) < 80;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80;
}

// The red quarter is where the clip shows it: top left, or top right after a clockwise turn.
void checkUpright(const QImage &frame, bool turned)
{
    // A null image has no pixels to read, so this comes first. A failed check returns from this
    // helper only; the calling test goes on with its next line.
    QVERIFY(!frame.isNull());
    // The points lie in the middle of the two upper quarters. In a 320x240 frame red is read at
    // (80, 60) and blue at (240, 60); in a turned 240x320 frame red is at (180, 80) and blue at
    // (60, 80).
    const QPoint red(frame.width() * (turned ? 3 : 1) / 4, frame.height() / 4);
    const QPoint blue(frame.width() * (turned ? 1 : 3) / 4, frame.height() / 4);
    QVERIFY2(isRed(frame.pixel(red)), "the red quarter is not where it shows");
    QVERIFY(isBlue(frame.pixel(blue)));
    // The lower half is blue in both positions, so one point in its middle serves for both.
    QVERIFY(isBlue(frame.pixel(frame.width() / 2, frame.height() * 3 / 4)));
}

// A file that cannot be opened reads as empty, so a comparison with known contents fails for a
// missing file as well.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Makes the clips for the whole run. A skip in this function skips the other tests too, so a
// machine without the tools reports a skip instead of failures.
void TestVideos::initTestCase()
{
    for (const char *tool : {"ffmpeg", "ffprobe", "exiftool"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP("the fixtures need ffmpeg, ffprobe and exiftool");
    QVERIFY(fixtures_.isValid());
    makeClip(fixture("located.mp4"), H264Aac, Location);
    makeClip(fixture("turned_h264.mov"), H264Aac, Location);
    // The clip has to be complete before it is turned. It is encoded as 320x240, and the tests
    // then expect it to show as 240x320.
    turnVideoForShowing(fixture("turned_h264.mov"));
    makeClip(fixture("turned_hevc.mov"), {"-c:v", "libx265", "-x265-params", "log-level=none", "-c:a", "aac"});
    turnVideoForShowing(fixture("turned_hevc.mov"));
    // HD as most phones film it, which goes to the encoder as it was decoded.
    makeClip(fixture("hd.mp4"), {"-c:v", "libx265", "-x265-params", "log-level=none", "-c:a", "aac"}, {}, {1280, 720});
    // What iPhones record in HDR: 10-bit HEVC, HLG.
    makeClip(fixture("hlg.mov"),
             {"-c:v", "libx265", "-x265-params", "log-level=none", "-pix_fmt", "yuv420p10le", "-color_primaries",
              "bt2020", "-color_trc", "arib-std-b67", "-colorspace", "bt2020nc", "-c:a", "aac"});
    makeClip(fixture("old.avi"), {"-c:v", "mpeg4", "-c:a", "pcm_s16le"});
    makeClip(fixture("clip.webm"), {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-c:a", "libopus"});
    // Sound without any picture in an MP4, for the row that expects "no video stream".
    run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=d=1", "-c:a", "aac", fixture("sound.mp4")});
    // Opening for writing is enough to create the file with zero bytes.
    QFile(fixture("empty.mp4")).open(QIODevice::WriteOnly);
    QVERIFY(QDir(fixtures_.path()).mkdir("folder.mp4"));
    // An AVI whose video is of a kind no decoder knows: the MPEG-4 one under another name.
    QByteArray avi = contentsOf(fixture("old.avi"));
    // Without this check a clip written under another codec name would pass through the
    // replacement unchanged, and unknown.avi would be an ordinary readable AVI.
    QVERIFY(avi.contains("FMP4"));
    QFile unknown(fixture("unknown.avi"));
    // Both names have four letters, so the sizes and offsets stored inside the AVI still fit after
    // the replacement.
    QVERIFY(unknown.open(QIODevice::WriteOnly) && unknown.write(avi.replace("FMP4", "QQQQ")) == avi.size());
}

// The size is the one shown, after any turn, so the turned clips swap 320x240 to 240x320. The
// extension is the one in the album: MOV and AVI become .mp4, while WebM keeps its own.
void TestVideos::factsAndFrame_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("located");
    QTest::addColumn<QString>("extension");
    QTest::newRow("H.264 MP4 with a location") << "located.mp4" << QSize(320, 240) << true << true << ".mp4";
    QTest::newRow("H.264 MOV turned, located") << "turned_h264.mov" << QSize(240, 320) << true << true << ".mp4";
    QTest::newRow("HEVC MOV turned") << "turned_hevc.mov" << QSize(240, 320) << false << false << ".mp4";
    QTest::newRow("MPEG-4 AVI") << "old.avi" << QSize(320, 240) << false << false << ".mp4";
    QTest::newRow("VP9 WebM") << "clip.webm" << QSize(320, 240) << true << false << ".webm";
}

void TestVideos::factsAndFrame()
{
    QFETCH(QString, file);
    QFETCH(QSize, shown);
    QString reason;
    const std::optional<VideoFacts> facts = probeVideo(fixture(file), &reason);
    QVERIFY2(facts, qPrintable(reason));
    QCOMPARE(facts->shownSize, shown);
    // QTEST compares with the named data column directly, which is why these columns are not
    // fetched above.
    QTEST(facts->playsInBrowsers, "plays");
    QTEST(facts->carriesLocation, "located");
    QTEST(albumVideoExtension(*facts), "extension");
    // The tolerance leaves room for a stored duration that is not exactly one second, as sound and
    // picture end on whole frames of different length.
    QVERIFY(qAbs(facts->seconds - 1.0) < 0.1);
    const QImage frame = videoFrame(fixture(file));
    QCOMPARE(frame.size(), shown);
    // The unturned clips here lie down, so a frame higher than wide is taken as a turned one.
    checkUpright(frame, shown.height() > shown.width());
}

// The reasons are compared word for word, so a change to their text has to be made here too. QQQQ
// is the codec name initTestCase wrote into unknown.avi.
void TestVideos::unreadableNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("zero bytes") << "empty.mp4"
                                << "empty file";
    QTest::newRow("sound only") << "sound.mp4"
                                << "no video stream";
    QTest::newRow("unknown codec") << "unknown.avi"
                                   << "unknown codec QQQQ";
    QTest::newRow("missing") << "gone.mp4"
                             << "No such file or directory";
}

void TestVideos::unreadableNamed()
{
    QFETCH(QString, file);
    QString reason;
    QVERIFY(!probeVideo(fixture(file), &reason));
    QTEST(reason, "reason");
    QVERIFY(videoFrame(fixture(file)).isNull());
}

// Opening a pipe for reading normally blocks until someone writes to it, so one named like a video
// could hold up a build. Both the probe and the frame must turn it away, and the last check comes
// after both calls so that it covers them together.
void TestVideos::aPipeIsNotWaitedOn()
{
    const PlantedFifo pipe(fixture("pipe.mp4"));
    QVERIFY(pipe.made());
    QString reason;
    QVERIFY(!probeVideo(fixture("pipe.mp4"), &reason));
    QCOMPARE(reason, QStringLiteral("not a plain file"));
    QVERIFY(videoFrame(fixture("pipe.mp4")).isNull());
    QVERIFY(!pipe.readerWasStuck());
}

// The rows cover the three ways. A clip that plays and needs no change is copied; one that only
// needs another container or its metadata dropped is remuxed, keeping its codecs; HEVC and the AVI
// are converted to H.264 with AAC. In the last row a long edge of 160 brings 320x240 down to
// 160x120.
void TestVideos::published_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("dropMetadata");
    QTest::addColumn<int>("maxLongEdge");
    QTest::addColumn<VideoWay>("way");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("MP4 that plays, as it is") << "located.mp4" << false << 0 << VideoWay::Copied << "h264"
                                              << "aac" << QSize(320, 240);
    QTest::newRow("MP4 without its location") << "located.mp4" << true << 0 << VideoWay::Remuxed << "h264"
                                              << "aac" << QSize(320, 240);
    QTest::newRow("MOV into MP4, still turned") << "turned_h264.mov" << false << 0 << VideoWay::Remuxed << "h264"
                                                << "aac" << QSize(240, 320);
    QTest::newRow("WebM as it is") << "clip.webm" << false << 0 << VideoWay::Copied << "vp9"
                                   << "opus" << QSize(320, 240);
    QTest::newRow("WebM stays WebM") << "clip.webm" << true << 0 << VideoWay::Remuxed << "vp9"
                                     << "opus" << QSize(320, 240);
    QTest::newRow("HEVC converted upright") << "turned_hevc.mov" << false << 0 << VideoWay::Converted << "h264"
                                            << "aac" << QSize(240, 320);
    QTest::newRow("HD HEVC converted") << "hd.mp4" << false << 0 << VideoWay::Converted << "h264"
                                       << "aac" << QSize(1280, 720);
    QTest::newRow("10-bit HLG HEVC converted") << "hlg.mov" << false << 0 << VideoWay::Converted << "h264"
                                               << "aac" << QSize(320, 240);
    QTest::newRow("AVI converted, smaller") << "old.avi" << true << 160 << VideoWay::Converted << "h264"
                                            << "aac" << QSize(160, 120);
}

void TestVideos::published()
{
    QFETCH(QString, file);
    QFETCH(bool, dropMetadata);
    QFETCH(int, maxLongEdge);
    QFETCH(VideoWay, way);
    QFETCH(QSize, shown);
    QString reason;
    const std::optional<VideoFacts> facts = probeVideo(fixture(file), &reason);
    QVERIFY2(facts, qPrintable(reason));
    QTemporaryDir album;
    // publishVideo takes the album as an open directory descriptor and a file name, not as a path.
    // The test owns the descriptor and closes it after the call.
    const int folder = ::open(QFile::encodeName(album.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    const QByteArray name = "IMG_1" + albumVideoExtension(*facts).toLatin1();
    QVector<double> fractions;
    const PublishedVideo published =
        publishVideo(fixture(file), folder, name, *facts, {maxLongEdge, dropMetadata, {}}, [&](double fraction) {
            // Returning true lets the work go on; stoppedLeavesTheOldFile returns false to end it.
            fractions.append(fraction);
            return true;
        });
    ::close(folder);
    QVERIFY2(published.ok, qPrintable(published.reason));
    QCOMPARE(published.way, way);
    // The way foretold from the facts and options must be the way publishVideo really took.
    QCOMPARE(publishingWay(fixture(file), *facts, {maxLongEdge, dropMetadata, {}}), way);
    QVERIFY(!fractions.isEmpty());
    // Hidden files are listed too, so a temporary file left behind in the album would fail the
    // test.
    QCOMPARE(QDir(album.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(name)});

    const QString output = album.filePath(QString::fromLatin1(name));
    const QJsonObject probe = probed(output);
    QTEST(codecOf(probe, "video"), "videoCodec");
    QTEST(codecOf(probe, "audio"), "audioCodec");
    // One picture and one sound stream, with nothing else carried along.
    QCOMPARE(probe["streams"].toArray().size(), 2);
    const std::optional<VideoFacts> outputFacts = probeVideo(output, &reason);
    QVERIFY2(outputFacts, qPrintable(reason));
    QVERIFY(outputFacts->playsInBrowsers);
    QCOMPARE(outputFacts->shownSize, shown);
    checkUpright(videoFrame(output), shown.height() > shown.width());
    // A copy is the source byte for byte, so located.mp4 still has its location here and the
    // checks below do not apply.
    if (way == VideoWay::Copied) {
        QCOMPARE(contentsOf(output), contentsOf(fixture(file)));
        return;
    }
    // This holds even for rows with dropMetadata false: turned_h264.mov has a location, is remuxed
    // into MP4 and must come out without it.
    QVERIFY2(!anyLocation(probe), QJsonDocument(probe).toJson().constData());
    QVERIFY(!outputFacts->carriesLocation);
    if (way == VideoWay::Converted) {
        // ffprobe lists a rotation as side data of the stream. A remuxed video may keep it, but a
        // converted one must have its pixels turned, or it would be shown turned twice.
        QVERIFY2(!QJsonDocument(probe).toJson().contains("side_data"), "a converted video is turned in its pixels");
        // This matters most for hlg.mov, whose 10-bit picture has to come out as 8-bit. The
        // picture is expected to be the first stream.
        QCOMPARE(probe["streams"].toArray().at(0).toObject()["pix_fmt"].toString(), QStringLiteral("yuv420p"));
    }
    if (name.endsWith(".mp4")) {
        const QByteArray bytes = contentsOf(output);
        // boxAt gives -1 for a missing box, and position 0 belongs to the file type box, so a
        // proper index lies above 0.
        QVERIFY(boxAt(bytes, "moov") > 0);
        // With the index ahead of the media data a browser can start playing before the whole file
        // has arrived.
        QVERIFY2(boxAt(bytes, "moov") < boxAt(bytes, "mdat"), "the index comes first");
    }
}

// stopAtCall is the number, counted from 0, of the progress call that asks for the stop. The last
// row lets the first call pass, so that the conversion has begun when it is stopped.
void TestVideos::stoppedLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("dropMetadata");
    QTest::addColumn<int>("stopAtCall");
    QTest::newRow("copy, at once") << "located.mp4" << false << 0;
    QTest::newRow("remux, at once") << "located.mp4" << true << 0;
    QTest::newRow("conversion, at once") << "turned_hevc.mov" << false << 0;
    QTest::newRow("conversion, under way") << "turned_hevc.mov" << false << 1;
}

void TestVideos::stoppedLeavesTheOldFile()
{
    QFETCH(QString, file);
    QFETCH(bool, dropMetadata);
    QFETCH(int, stopAtCall);
    QString reason;
    const std::optional<VideoFacts> facts = probeVideo(fixture(file), &reason);
    QVERIFY2(facts, qPrintable(reason));
    QTemporaryDir album;
    QFile old(album.filePath("IMG_1.mp4"));
    // The text is 16 bytes long. It stands for the video of an earlier build, under the very name
    // the new one is to take.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the last build's") == 16);
    old.close();
    const int folder = ::open(QFile::encodeName(album.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int calls = 0;
    const PublishedVideo published =
        publishVideo(fixture(file), folder, "IMG_1.mp4", *facts, {0, dropMetadata, {}}, [&](double) {
            // Slow enough for the work to be under way at the next call.
            QThread::msleep(60);
            // With stopAtCall 0 the first call gives 0 < 0 and stops. With 1 the first call gives
            // 0 < 1 and goes on, and the second gives 1 < 1 and stops.
            return calls++ < stopAtCall;
        });
    ::close(folder);
    QVERIFY(!published.ok);
    QCOMPARE(published.reason, QStringLiteral("stopped"));
    // The old file must be the only one left, with no partial or hidden file beside it.
    QCOMPARE(QDir(album.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"IMG_1.mp4"});
    QCOMPARE(contentsOf(album.filePath("IMG_1.mp4")), QByteArray("the last build's"));
}

// An album made inside its tree meets its own Videos folder as photos of the tree.
void TestVideos::theSourceIsNeverReplaced()
{
    QTemporaryDir videos;
    const QString source = videos.filePath("IMG_1.mp4");
    QVERIFY(QFile::copy(fixture("located.mp4"), source));
    const QByteArray original = contentsOf(source);
    QString reason;
    const std::optional<VideoFacts> facts = probeVideo(source, &reason);
    QVERIFY2(facts, qPrintable(reason));
    const int folder = ::open(QFile::encodeName(videos.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Source and target are one file here. Remuxing onto it must be refused with a reason, while
    // copying counts as done because the file is already what a copy would give. Either way its
    // bytes stay the same.
    const PublishedVideo remuxed = publishVideo(source, folder, "IMG_1.mp4", *facts, {0, true, {}}, {});
    const PublishedVideo copied = publishVideo(source, folder, "IMG_1.mp4", *facts, {0, false, {}}, {});
    ::close(folder);
    QVERIFY(!remuxed.ok);
    QVERIFY(!remuxed.reason.isEmpty());
    QVERIFY(copied.ok);
    QCOMPARE(contentsOf(source), original);
    QCOMPARE(QDir(videos.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"IMG_1.mp4"});
}

// Names alone are judged, so none of these files exists. Case does not matter, only the last
// extension counts, and there must be a name in front of it.
void TestVideos::videoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    QTest::newRow("mp4") << "IMG_1.mp4" << true;
    QTest::newRow("MOV") << "IMG_1.MOV" << true;
    QTest::newRow("mixed case") << "clip.WebM" << true;
    for (const char *name : {"a.m4v", "a.3gp", "a.mkv", "a.avi"})
        QTest::newRow(name) << name << true;
    QTest::newRow("a photo") << "IMG_1.jpg" << false;
    QTest::newRow("extension alone") << ".mp4" << false;
    QTest::newRow("mp4 inside the name") << "IMG_1.mp4.jpg" << false;
    QTest::newRow("MPEG, not taken") << "a.mpg" << false;
}

void TestVideos::videoNames()
{
    QFETCH(QString, name);
    QTEST(isVideoFile(name), "video");
}

// With a limit of 0 the long edge still ends at 1920, so 3840x2160 becomes 1920x1080. A smaller
// limit scales both sides: 1080 * 1024 / 1920 gives 576. Odd sides go up to the next even number,
// as yuv420p halves the colour planes in both directions: 1000x750 at 333 is about 333x250 and
// becomes 334x250.
void TestVideos::convertedSizes_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("maxLongEdge");
    QTest::addColumn<QSize>("converted");
    QTest::newRow("1080p as it is") << QSize(1920, 1080) << 0 << QSize(1920, 1080);
    QTest::newRow("4K lying down") << QSize(3840, 2160) << 0 << QSize(1920, 1080);
    QTest::newRow("4K standing up") << QSize(2160, 3840) << 0 << QSize(1080, 1920);
    QTest::newRow("small, never enlarged") << QSize(320, 240) << 1024 << QSize(320, 240);
    QTest::newRow("the photo size is smaller") << QSize(1920, 1080) << 1024 << QSize(1024, 576);
    QTest::newRow("standing, photo size") << QSize(1080, 1920) << 640 << QSize(360, 640);
    QTest::newRow("odd sides made even") << QSize(321, 241) << 0 << QSize(322, 242);
    QTest::newRow("odd after scaling") << QSize(1000, 750) << 333 << QSize(334, 250);
}

void TestVideos::convertedSizes()
{
    QFETCH(QSize, shown);
    QFETCH(int, maxLongEdge);
    QTEST(convertedSize(shown, maxLongEdge), "converted");
}

// The guiless main starts no GUI application, so the tests run without a display. QImage does not
// need one.
QTEST_GUILESS_MAIN(TestVideos)
#include "test_videos.moc"
