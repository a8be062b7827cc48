/*
 * Composes the pages of videos and Live Photos in memory, without a build or any files, and checks
 * their markup, the links to originals and what can be read back from them. Each test takes the
 * job for one item, alters a few fields and passes it with a fixed plan to composePhotoPages,
 * which gives the page at index 0 and its slide-show twin at index 1. Elements are checked by
 * their attributes and not by whole lines, so the order of the attributes does not matter. The
 * last step of the round trip compares facts parsed from the page with those packed beside it.
 */
#include "album/format/page_facts.h"
#include "album/pages/photo_pages.h"
#include "model/album_plan.h"

#include <QRegularExpression>
#include <QtTest>

using namespace lumifolio;

// The pages of videos and Live Photos as composed, and as a later build reads them back.
class TestVideoPages : public QObject {
    Q_OBJECT
private slots:
    void markup_data();
    void markup();
    void readBackLikePhotoPages_data();
    void readBackLikePhotoPages();
    void originalLink_data();
    void originalLink();
};

namespace {

AlbumPlan albumPlan()
{
    AlbumPlan plan;
    plan.albumTitle = "Summer";
    plan.homePageName = "album.htm";
    plan.albumFolder = "/albums/Summer";
    plan.backColour = "#FFFFFF";
    // Needed by originalLink, which expects links into the Originals folder.
    plan.originals = true;
    return plan;
}

// IMG_2 between IMG_1 and IMG_3 of section Trip, with a caption typed into its page.
PhotoPagesJob job(const QString &videoFile, bool live, QSize videoSize)
{
    PhotoPagesJob job;
    job.photo.path = "/photos/Trip/IMG_2.MOV";
    // The picture that stands for the item: the poster of a video, or the still of a Live Photo.
    // It differs from the source, which is the MOV file.
    job.photo.photoFile = "IMG_2.jpg";
    job.photo.section = "Trip";
    job.photo.title = "IMG_2";
    job.photo.source = "Trip/IMG_2.MOV";
    job.photo.videoFile = videoFile;
    job.photo.live = live;
    job.photo.videoSize = videoSize;
    job.previousPage = "IMG_1.htm";
    job.nextPage = "IMG_3.htm";
    job.sectionPage = "Trip";
    // Holds an entity and a tag on purpose. The page keeps both, while attributes such as alt and
    // aria-label must drop the tag and keep the entity: A cat &amp; a dog.
    job.typedCaption = "A cat &amp; a <b>dog</b>";
    // Built from typedCaption so that the two agree; a test that changes one has to change the
    // other.
    job.captionSpan = R"(<span id="caption">)" + job.typedCaption + "</span>";
    return job;
}

// The first element that the pattern opens, by its attributes; a bare attribute maps to "".
// Empty when there is none.
std::optional<QMap<QString, QString>> element(const QString &page, const QString &opening)
{
    // The opening is used as a pattern, so special characters in it would need escaping. The match
    // runs to the first >, so an attribute value must not contain one.
    const QRegularExpressionMatch tag = QRegularExpression(opening + R"(([^>]*)>)").match(page);
    if (!tag.hasMatch())
        return std::nullopt;
    QMap<QString, QString> attributes;
    // Values are taken as they stand in the page, with entities left encoded, and the expected
    // lists are written the same way.
    const QRegularExpression attribute("([\\w-]+)(?:=\"([^\"]*)\")?");
    for (auto it = attribute.globalMatch(tag.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        attributes.insert(match.captured(1), match.captured(2));
    }
    return attributes;
}

// Every "name" or "name=value" of the list among the attributes, none of the absent ones.
QString attributesDiffer(const std::optional<QMap<QString, QString>> &attributes, const QStringList &present,
                         const QStringList &absent)
{
    // An empty result means that everything agreed; otherwise the text says what was wrong and
    // becomes the failure message.
    if (!attributes)
        return "no such element";
    for (const QString &expected : present) {
        // The value is everything after the first =, so it may contain further ones. A bare name
        // such as "controls" has an empty value and fails if the page gives it another.
        const QString name = expected.section('=', 0, 0), value = expected.section('=', 1);
        if (!attributes->contains(name) || attributes->value(name) != value)
            return expected + " missing; has " + QStringList(attributes->keys()).join(' ');
    }
    for (const QString &name : absent) {
        if (attributes->contains(name))
            return name + " should not be there";
    }
    return {};
}

bool linksTo(const QString &page, const QString &target)
{
    // The closing quote is part of the search, so the target must be the whole link, up to a
    // trailing space.
    return page.contains("<a href=\"" + target + "\"");
}

const QString VideoOpening = R"(<video id="video")";
const QString PhotoOpening = R"(<img id="photo")";
const QString ClipOpening = R"(<video id="liveclip")";
const QString LiveButtonOpening = R"(<button id="liveplay")";
const QString SourceOpening = R"(<source)";
const QString VideoScriptLink = R"(<script src="../Styles/video.js" defer></script>)";
// The next page is the twin of IMG_3, so that the slide show carries on as a slide show.
const QString Refresh = R"(<meta http-equiv="refresh" content="5; URL=IMG_3$H.htm">)";

} // namespace

void TestVideoPages::markup_data()
{
    QTest::addColumn<QString>("videoFile");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QSize>("videoSize");
    QTest::addColumn<int>("pageIndex"); // the page, or its slide-show twin
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("otherOpening");
    QTest::addColumn<QStringList>("otherPresent");
    QTest::addColumn<QString>("refreshLine"); // the refresh as the page holds it; empty for none

    const QStringList videoPage = {"poster=../Photos/IMG_2.jpg", "controls", "preload=metadata", "playsinline",
                                   "aria-label=A cat &amp; a dog"};
    // The video's file is named by a source element inside, so src must not appear on the video
    // element. What moves a slide show on, autoplay and data-next, must be absent too.
    QTest::newRow("video page") << "IMG_2.mp4" << false << QSize(1920, 1080) << 0 << VideoOpening
                                << (videoPage + QStringList{"width=1920", "height=1080"})
                                << QStringList{"autoplay", "muted", "data-next", "src"} << SourceOpening
                                << QStringList{"src=../Videos/IMG_2.mp4", "type=video/mp4"} << QString();
    // The refresh stands inside noscript, so it works only where scripts are off. Otherwise it
    // would leave the page after five seconds, however long the video is.
    QTest::newRow("video twin")
        << "IMG_2.mp4" << false << QSize(1080, 1920) << 1 << VideoOpening
        << (videoPage + QStringList{"autoplay", "muted", "data-next=IMG_3$H.htm", "width=1080", "height=1920"})
        << QStringList{} << SourceOpening << QStringList{"src=../Videos/IMG_2.mp4"}
        << "<noscript>" + Refresh + "</noscript>";
    // An unset size leaves out width and height altogether. In the link # becomes %23 and %
    // becomes %25, while the space stays.
    QTest::newRow("WebM of unknown size, awkward name")
        << "clip #1 50%.webm" << false << QSize() << 0 << VideoOpening << videoPage << QStringList{"width", "height"}
        << SourceOpening << QStringList{"src=../Videos/clip %231 50%25.webm", "type=video/webm"} << QString();
    // The clip starts hidden and without preloading, and the button is hidden in the markup as
    // well, so without scripts the page shows just the still.
    QTest::newRow("Live page") << "IMG_2.mp4" << true << QSize(1440, 1080) << 0 << ClipOpening
                               << QStringList{"src=../Videos/IMG_2.mp4", "hidden", "playsinline", "preload=none"}
                               << QStringList{"autoplay", "controls"} << LiveButtonOpening
                               << QStringList{"type=button", "hidden", "title=Play the Live Photo"} << QString();
    // The still needs no script to move on, so the refresh stands in the open here. Its picture
    // link uses backslashes, the clip's link forward slashes.
    QTest::newRow("Live twin") << "IMG_2.mp4" << true << QSize(1440, 1080) << 1 << PhotoOpening
                               << QStringList{R"(src=..\Photos\IMG_2.jpg)", "alt=A cat &amp; a dog"} << QStringList{}
                               << ClipOpening << QStringList{"src=../Videos/IMG_2.mp4", "hidden"} << Refresh;
}

void TestVideoPages::markup()
{
    QFETCH(QString, videoFile);
    QFETCH(bool, live);
    QFETCH(QSize, videoSize);
    QFETCH(int, pageIndex);
    QFETCH(QString, opening);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(QString, otherOpening);
    QFETCH(QStringList, otherPresent);
    QFETCH(QString, refreshLine);
    const auto pages = composePhotoPages(albumPlan(), job(videoFile, live, videoSize));
    // Fixes which index is the twin, which the pageIndex column relies on.
    QCOMPARE(pages.at(1).path, "/albums/Summer/Pages/IMG_2$H.htm");
    const QString page = QString::fromUtf8(pages.at(size_t(pageIndex)).bytes);
    const QString pieces = attributesDiffer(element(page, opening), present, absent);
    QVERIFY2(pieces.isEmpty(), qPrintable(opening + ": " + pieces));
    const QString other = attributesDiffer(element(page, otherOpening), otherPresent, {});
    QVERIFY2(other.isEmpty(), qPrintable(otherOpening + ": " + other));
    // A Live Photo shows its photo; a video stands in the photo's place.
    QCOMPARE(page.contains(PhotoOpening), live);
    // One video element and one script link, whether the page shows a video or a Live Photo with
    // its button.
    QCOMPARE(page.count("<video "), 1);
    QCOMPARE(page.count(VideoScriptLink), 1);
    const QStringList lines = page.split("\r\n");
    const auto refreshes = lines.filter("http-equiv=\"refresh\"");
    // Whole lines are compared, so a refresh without its noscript, or one in a row that expects
    // none, fails.
    QCOMPARE(refreshes, refreshLine.isEmpty() ? QStringList() : QStringList{refreshLine});
    // The same title, caption, and way through the album as a photo's pages.
    QVERIFY(page.contains(R"(<span id="caption">A cat &amp; a <b>dog</b></span>)"));
    QVERIFY(page.contains(R"(<p class="content" id="photoname">IMG_2</p>)"));
    // The space at the end of the section link belongs to the address as the page writes it, and
    // linksTo matches it exactly.
    for (const char *link : {"IMG_1.htm", "IMG_3.htm", R"(..\Sections\Trip.htm )", R"(..\album.htm)"})
        QVERIFY2(linksTo(page, link), link);
    // The page and its twin link to each other.
    QVERIFY(linksTo(page, pageIndex == 0 ? "IMG_2$H.htm" : "IMG_2.htm"));
    QVERIFY(page.endsWith("</html>\r\n"));
}

void TestVideoPages::readBackLikePhotoPages_data()
{
    QTest::addColumn<QString>("photoFile");
    QTest::addColumn<bool>("live");
    QTest::newRow("video") << "IMG_2.jpg" << false;
    QTest::newRow("Live Photo") << "IMG_2.jpg" << true;
    // A space, %, # and & have to be encoded in the page, and must all be undone when the name is
    // read back.
    QTest::newRow("video, awkward poster name") << "50% #1 a&b.jpg" << false;
}

// What a later build reads from the page it wrote is what the build remembered of it: the
// source, the photo copy it shows (a video's poster), the caption and title typed.
void TestVideoPages::readBackLikePhotoPages()
{
    QFETCH(QString, photoFile);
    QFETCH(bool, live);
    PhotoPagesJob video = job("IMG_2.mp4", live, QSize(640, 480));
    video.photo.photoFile = photoFile;
    // Only the title is given here; the caption expected below comes from typedCaption in the job.
    video.photo.typedText = TypedText{"", R"(<b>The</b> cat)"};
    const auto pages = composePhotoPages(albumPlan(), video);
    const PageFacts read = factsOfPage(QString::fromUtf8(pages.at(0).bytes));
    QCOMPARE(read.pageType, "photopage");
    QCOMPARE(read.source, "Trip/IMG_2.MOV");
    QCOMPARE(read.photoCopy, photoFile);
    QCOMPARE(read.text.caption, video.typedCaption);
    QCOMPARE(read.text.title, R"(<b>The</b> cat)");
    // The facts take two routes, parsed from the markup and unpacked from the bytes kept beside
    // it. If they differed, a later build would depend on which one it used.
    const PageFacts remembered = unpackFacts(pages.at(0).packedFacts);
    QCOMPARE(remembered.photoCopy, read.photoCopy);
    QCOMPARE(remembered.text.caption, read.text.caption);
    QCOMPARE(remembered.text.title, read.text.title);
    // The page type is what tells the twin from the page itself.
    QCOMPARE(factsOfPage(QString::fromUtf8(pages.at(1).bytes)).pageType, "slideshowpage");
}

void TestVideoPages::originalLink_data()
{
    QTest::addColumn<QString>("videoFile");
    QTest::addColumn<QString>("originalFile");
    QTest::addColumn<QString>("link"); // empty for none
    // With neither a video nor an original of its own, the link takes the name of the photo copy,
    // IMG_2.jpg.
    QTest::newRow("JPEG: its copy") << ""
                                    << ""
                                    << R"(..\Originals\IMG_2.jpg)";
    // The original's own name is used, with # written as %23 and the space left alone.
    QTest::newRow("HEIC: the file as taken") << ""
                                             << "IMG_2 #1.HEIC"
                                             << R"(..\Originals\IMG_2 %231.HEIC)";
    QTest::newRow("video given one") << "IMG_2.mp4"
                                     << "IMG_2.MOV"
                                     << R"(..\Originals\IMG_2.MOV)";
    // Without an original the name left would be IMG_2.jpg, which is merely the poster, so no link
    // is given.
    QTest::newRow("video: its poster is none") << "IMG_2.mp4"
                                               << ""
                                               << "";
}

void TestVideoPages::originalLink()
{
    QFETCH(QString, videoFile);
    QFETCH(QString, originalFile);
    QFETCH(QString, link);
    PhotoPagesJob photo = job(videoFile, false, {});
    photo.photo.originalFile = originalFile;
    const auto pages = composePhotoPages(albumPlan(), photo);
    const QString page = QString::fromUtf8(pages.at(0).bytes);
    // Checked in both directions: the folder's name must appear when a link is expected and
    // nowhere on the page when none is.
    QCOMPARE(page.contains("Originals"), !link.isEmpty());
    QVERIFY(link.isEmpty() || linksTo(page, link));
    QVERIFY(!QString::fromUtf8(pages.at(1).bytes).contains("Originals")); // the slide show goes on without it
}

QTEST_GUILESS_MAIN(TestVideoPages)
#include "test_video_pages.moc"
