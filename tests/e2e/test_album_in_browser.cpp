// A whole album walked in Chromium (Qt WebEngine) as a reader would: by clicking its links,
// watching the slide show move on by itself, and looking at how large the photos are drawn.

#include "album/album_build.h"
#include "page_script.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace lumifolio;

namespace {

// The first page also starts Chromium, which takes seconds on a small machine.
constexpr int LoadTimeout = 60000;
constexpr int ScriptTimeout = 20000;
// The slide show's refresh delay is 5 s; a step is accepted from 4 s (timer slack) to 20 s.
constexpr int SlideMinimum = 4000;
constexpr int SlideTimeout = 20000;

const QString AlbumTitle = QStringLiteral("Test Album");
// The home page's list: each link's text and the file Chromium resolved it to.
const QStringList Sections{"Summer Trip -> Summer Trip.htm", "Winter -> Winter.htm"};

// Larger than any screen the offscreen platform reports, so the pages must shrink them.
constexpr int WideWidth = 2400, WideHeight = 1600;
constexpr int TallWidth = 1200, TallHeight = 2400;

// What a page shows, read in one script so that a slide-show page cannot move on between reads.
const char *const PageScript = R"js(
(function () {
  var type = document.querySelector('meta[name="pagetype"]');
  var refresh = document.querySelector('meta[http-equiv="refresh" i]');
  var name = document.getElementById("photoname");
  var broken = [];
  for (var i = 0; i < document.images.length; ++i) {
    var image = document.images[i];
    if (!image.complete || image.naturalWidth === 0)
      broken.push(image.getAttribute("src"));
  }
  return { type: type ? type.content : "", title: document.title,
           photoName: name ? name.textContent : "", refresh: refresh ? refresh.content : "",
           images: document.images.length, broken: broken,
           links: Array.prototype.map.call(document.querySelectorAll("p.content a"), function (a) {
             return a.textContent + " -> " + decodeURIComponent(a.pathname.split("/").pop());
           }) };
})()
)js";

const char *const PhotoSizeScript = R"js(
(function () {
  var photo = document.getElementById("photo");
  var box = photo.getBoundingClientRect();
  return { width: photo.width, height: photo.height,
           naturalWidth: photo.naturalWidth, naturalHeight: photo.naturalHeight,
           bottom: box.bottom + window.scrollY,
           innerWidth: window.innerWidth, innerHeight: window.innerHeight };
})()
)js";

// How a page reads in a narrow window: whether anything sticks out sideways, and the smallest
// text on it (in CSS pixels).
const char *const NarrowPageScript = R"js(
(function () {
  var smallest = 1000;
  var texts = document.querySelectorAll("p, a, div, span, td");
  for (var i = 0; i < texts.length; ++i) {
    var own = Array.prototype.some.call(texts[i].childNodes, function (n) {
      return n.nodeType === 3 && n.textContent.trim() !== "";
    });
    if (own)
      smallest = Math.min(smallest, parseFloat(getComputedStyle(texts[i]).fontSize));
  }
  var viewport = document.querySelector('meta[name="viewport"]');
  return { overflow: document.documentElement.scrollWidth - window.innerWidth, smallest: smallest,
           viewport: viewport ? viewport.content : "" };
})()
)js";

// The state of a page's sound: whether the audio element plays and the button shows.
const char *const SoundScript = R"js(
(function () {
  var sound = document.getElementById("sound"), button = document.getElementById("playsound");
  return { audio: !!sound, playing: !!sound && !sound.paused, button: !!button && !button.hidden,
           embeds: document.querySelectorAll("embed").length,
           fallbacks: document.querySelectorAll("audio > embed").length };
})()
)js";

QString linkTitled(const QString &title)
{
    return QStringLiteral("document.querySelector('a[title=\"%1\"]')").arg(title);
}

QString linkReading(const QString &text)
{
    return QStringLiteral("Array.prototype.find.call(document.links, function (a) "
                          "{ return a.textContent.trim() === \"%1\"; })")
        .arg(text);
}

QString thumbnailOf(const QString &photoName)
{
    return QStringLiteral("document.querySelector('img[title=\"%1\"]')").arg(photoName);
}

} // namespace

class TestAlbumInBrowser : public QObject {
    Q_OBJECT
public:
    // WebEngine wants this before the application object exists.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walkTheAlbumByClicking();
    void slideShowMovesOnByItselfAndStops();
    void largePhotosFitTheWindow_data();
    void largePhotosFitTheWindow();
    void pagesReadOnAPhone();
    void soundStartsWithOneClickWhereItCannotStartAlone();

private:
    QVariant evaluate(const QString &script);
    QString waitForLoad(QSignalSpy &loads, int timeout);
    QString open(const QString &albumPath);
    QString click(const QString &element);
    QString pageMismatch(const QString &type, const QString &albumPath, const QString &photoName = QString(),
                         const QStringList &links = QStringList());
    QString shownPath() const;

    std::unique_ptr<PhotoTree> tree_;
    std::unique_ptr<QWebEngineView> view_;
};

void TestAlbumInBrowser::initTestCase()
{
    tree_ = std::make_unique<PhotoTree>();
    // Leading numbers order the photos and are not shown; the blanks exercise the links' paths.
    tree_->addPhoto("Summer Trip/1 Harbour.jpg", WideWidth, WideHeight);
    tree_->addPhoto("Summer Trip/2 Lighthouse.jpg", WideWidth, WideHeight);
    tree_->addPhoto("Summer Trip/3 Dunes.jpg", WideWidth, WideHeight);
    tree_->addPhoto("Winter/Peak.jpg", TallWidth, TallHeight);
    AlbumSettings settings = tree_->settings("album.htm");
    // Beside the photo folder, so that it makes no section of its own.
    pick(settings.CoverPhotoPath, settings.CoverPhotoName, tree_->addPhoto("../cover.jpg", WideWidth, WideHeight));
    RecordingHost host;
    QCOMPARE(CreateAlbum(settings, tree_->form(), host, programFolder()), BuildOutcome::Completed);

    view_ = std::make_unique<QWebEngineView>();
    view_->resize(1024, 768);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
}

void TestAlbumInBrowser::cleanupTestCase()
{
    view_.reset(); // before the album folder goes
    tree_.reset();
}

QVariant TestAlbumInBrowser::evaluate(const QString &script)
{
    return RunPageScript(*view_->page(), script, ScriptTimeout);
}

// Waits for the load the spy was set up for; gives the reason when it does not end with a page.
QString TestAlbumInBrowser::waitForLoad(QSignalSpy &loads, int timeout)
{
    if (!WaitUntil([&] { return !loads.isEmpty(); }, timeout))
        return QStringLiteral("no page loaded within %1 ms; still at %2").arg(timeout).arg(shownPath());
    if (!loads.first().first().toBool())
        return QStringLiteral("the load of %1 failed").arg(view_->url().toString());
    return QString();
}

QString TestAlbumInBrowser::open(const QString &albumPath)
{
    QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
    view_->load(QUrl::fromLocalFile(tree_->album() + "/" + albumPath));
    return waitForLoad(loads, LoadTimeout);
}

// Clicks what the expression finds, as a user would, and waits for the page it leads to.
QString TestAlbumInBrowser::click(const QString &element)
{
    QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
    const QVariant clicked = evaluate(
        QStringLiteral("(function () { var e = %1; if (!e) return false; e.click(); return true; })()").arg(element));
    if (!clicked.toBool())
        return QStringLiteral("%1 found nothing to click on %2").arg(element, shownPath());
    return waitForLoad(loads, LoadTimeout);
}

// The shown page's path inside the album, with "/" separators, as Chromium resolved the links.
QString TestAlbumInBrowser::shownPath() const
{
    return QDir(tree_->album()).relativeFilePath(view_->url().toLocalFile());
}

// Empty when the shown page is the one expected, whole, with every picture loaded.
QString TestAlbumInBrowser::pageMismatch(const QString &type, const QString &albumPath, const QString &photoName,
                                         const QStringList &links)
{
    const QString path = shownPath();
    const QVariantMap page = evaluate(PageScript).toMap();
    QStringList faults;
    if (path != albumPath)
        faults << QStringLiteral("shows %1 instead of %2").arg(path, albumPath);
    if (page.value("type").toString() != type)
        faults << QStringLiteral("page type \"%1\", expected \"%2\"").arg(page.value("type").toString(), type);
    if (page.value("title").toString() != AlbumTitle)
        faults << QStringLiteral("title \"%1\"").arg(page.value("title").toString());
    if (page.value("photoName").toString() != photoName)
        faults
            << QStringLiteral("photo name \"%1\", expected \"%2\"").arg(page.value("photoName").toString(), photoName);
    if (page.value("images").toInt() == 0)
        faults << QStringLiteral("no pictures");
    const QStringList broken = page.value("broken").toStringList();
    if (!broken.isEmpty())
        faults << QStringLiteral("pictures not loaded: ") + broken.join(", ");
    // Only the slide show moves on by itself.
    const bool refreshes = !page.value("refresh").toString().isEmpty();
    if (refreshes != (type == "slideshowpage"))
        faults << QStringLiteral("refresh \"%1\"").arg(page.value("refresh").toString());
    if (!links.isEmpty() && page.value("links").toStringList() != links)
        faults << QStringLiteral("lists %1").arg(page.value("links").toStringList().join(", "));
    return faults.isEmpty() ? QString() : path + ": " + faults.join("; ");
}

#define STEP(action)                                                                                                   \
    do {                                                                                                               \
        const QString failure = (action);                                                                              \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                              \
    } while (false)

void TestAlbumInBrowser::walkTheAlbumByClicking()
{
    const QStringList summer{"Harbour -> 1 Harbour.htm", "Lighthouse -> 2 Lighthouse.htm", "Dunes -> 3 Dunes.htm"};

    STEP(open("album.htm"));
    STEP(pageMismatch("homepage", "album.htm", QString(), Sections));

    STEP(click(linkReading("Summer Trip")));
    STEP(pageMismatch("categorypage", "Sections/Summer Trip.htm", QString(), summer));

    STEP(click(linkTitled("Thumbnail View")));
    STEP(pageMismatch("thumbnailpage", "Sections/Summer TripTN.htm"));
    QCOMPARE(evaluate("document.images.length").toInt(), 2 + 3); // two navigation bitmaps, three thumbnails

    STEP(click(thumbnailOf("Lighthouse")));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));

    STEP(click(linkTitled("Next")));
    STEP(pageMismatch("photopage", "Pages/3 Dunes.htm", "Dunes"));

    STEP(click(linkTitled("Previous")));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));

    // Its link ends in a blank, which the browser must drop.
    STEP(click(linkTitled("Section Contents")));
    STEP(pageMismatch("categorypage", "Sections/Summer Trip.htm", QString(), summer));

    STEP(click(linkTitled("Home Page")));
    STEP(pageMismatch("homepage", "album.htm", QString(), Sections));

    // The section of one photo, through its list.
    STEP(click(linkReading("Winter")));
    STEP(pageMismatch("categorypage", "Sections/Winter.htm", QString(), {"Peak -> Peak.htm"}));

    STEP(click(linkReading("Peak")));
    STEP(pageMismatch("photopage", "Pages/Peak.htm", "Peak"));

    STEP(click(linkTitled("Home Page")));
    STEP(pageMismatch("homepage", "album.htm", QString(), Sections));
}

void TestAlbumInBrowser::slideShowMovesOnByItselfAndStops()
{
    // From the second of three photos, so that two steps reach the end of the section.
    STEP(open("Pages/2 Lighthouse.htm"));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));

    STEP(click(linkTitled("Start Slide Show")));
    STEP(pageMismatch("slideshowpage", "Pages/2 Lighthouse$H.htm", "Lighthouse"));
    STEP(click(linkTitled("Stop Slide Show")));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));

    STEP(click(linkTitled("Start Slide Show")));
    QElapsedTimer shown;
    shown.start();
    STEP(pageMismatch("slideshowpage", "Pages/2 Lighthouse$H.htm", "Lighthouse"));

    {
        QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
        STEP(waitForLoad(loads, SlideTimeout));
    }
    const qint64 firstStep = shown.restart();
    STEP(pageMismatch("slideshowpage", "Pages/3 Dunes$H.htm", "Dunes"));
    QVERIFY2(firstStep >= SlideMinimum, qPrintable(QStringLiteral("moved on after %1 ms").arg(firstStep)));

    // After the section's last photo the show ends on the home page.
    {
        QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
        STEP(waitForLoad(loads, SlideTimeout));
    }
    const qint64 lastStep = shown.elapsed();
    STEP(pageMismatch("homepage", "album.htm", QString(), Sections));
    QVERIFY2(lastStep >= SlideMinimum, qPrintable(QStringLiteral("moved on after %1 ms").arg(lastStep)));
    qInfo("slide show steps after %lld ms and %lld ms", firstStep, lastStep);
}

void TestAlbumInBrowser::largePhotosFitTheWindow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("photoWidth");
    QTest::addColumn<int>("photoHeight");
    QTest::addColumn<QSize>("window");
    const QSize desktop(1024, 768), phone(390, 844);
    QTest::newRow("wide photo") << "Pages/1 Harbour.htm" << WideWidth << WideHeight << desktop;
    QTest::newRow("tall photo") << "Pages/Peak.htm" << TallWidth << TallHeight << desktop;
    QTest::newRow("cover photo") << "album.htm" << WideWidth << WideHeight << desktop;
    QTest::newRow("wide photo on a phone") << "Pages/1 Harbour.htm" << WideWidth << WideHeight << phone;
    QTest::newRow("tall photo on a phone") << "Pages/Peak.htm" << TallWidth << TallHeight << phone;
}

void TestAlbumInBrowser::largePhotosFitTheWindow()
{
    QFETCH(QString, page);
    QFETCH(int, photoWidth);
    QFETCH(int, photoHeight);
    QFETCH(QSize, window);
    view_->resize(window);
    STEP(open(page));
    const QVariantMap size = evaluate(PhotoSizeScript).toMap();
    QVERIFY2(!size.isEmpty(), "no photo on the page");
    const int width = size.value("width").toInt(), height = size.value("height").toInt();
    const int bottom = size.value("bottom").toInt(), innerWidth = size.value("innerWidth").toInt();
    const int innerHeight = size.value("innerHeight").toInt();
    qInfo("%s: drawn %dx%d (bottom at %d) in a view of %dx%d", qPrintable(page), width, height, bottom, innerWidth,
          innerHeight);

    // The photo itself arrived, and was then made smaller on the page alone.
    QCOMPARE(size.value("naturalWidth").toInt(), photoWidth);
    QCOMPARE(size.value("naturalHeight").toInt(), photoHeight);
    // The page fits the photo to the window, whatever the screen around it.
    QCOMPARE(innerWidth, window.width());
    QVERIFY2(width > 0 && width <= innerWidth, qPrintable(QString::number(width)));
    // Heading and photo together: the photo ends above the window's bottom edge.
    QVERIFY2(height > 0 && bottom <= innerHeight, qPrintable(QStringLiteral("bottom at %1").arg(bottom)));
    // Shrunk by one side only: the other follows, so the photo keeps its shape (to a pixel).
    QVERIFY2(qAbs(qint64(width) * photoHeight - qint64(height) * photoWidth) <= qMax(photoWidth, photoHeight),
             qPrintable(QStringLiteral("%1x%2").arg(width).arg(height)));
    view_->resize(1024, 768);
}

// 390 CSS pixels is a phone held upright. Nothing may make the reader scroll sideways (a long
// title, a full row of wide thumbnails), and no text may be smaller than 12 pixels.
void TestAlbumInBrowser::pagesReadOnAPhone()
{
    PhotoTree tree;
    const QString section = "Summer by the sea with the whole family";
    for (int n = 1; n <= 6; ++n)
        tree.addPhoto(section + QString("/%1.jpg").arg(n), 1200, 800);
    AlbumSettings settings = tree.settings();
    AlbumForm form = tree.form();
    form.AlbumName = "Our summer by the sea, with the whole family and all our friends";
    RecordingHost host;
    QCOMPARE(CreateAlbum(settings, form, host, programFolder()), BuildOutcome::Completed);

    view_->resize(390, 844);
    for (const QString &page :
         QStringList{"album.htm", "Sections/" + section + ".htm", "Sections/" + section + "TN.htm", "Pages/1.htm"}) {
        QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
        view_->load(QUrl::fromLocalFile(tree.album() + "/" + page));
        STEP(waitForLoad(loads, LoadTimeout));
        const QVariantMap shown = evaluate(NarrowPageScript).toMap();
        QCOMPARE(shown.value("viewport").toString(), QString("width=device-width, initial-scale=1"));
        QVERIFY2(shown.value("overflow").toInt() <= 0,
                 qPrintable(page + QStringLiteral(": %1 px too wide").arg(shown.value("overflow").toInt())));
        QVERIFY2(shown.value("smallest").toDouble() >= 12,
                 qPrintable(page + QStringLiteral(": text of %1 px").arg(shown.value("smallest").toDouble())));
    }
    view_->resize(1024, 768);
}

// Chromium does not start a sound before the reader has done something on the page: the
// button then does it with one real click. Without a sound there is neither.
void TestAlbumInBrowser::soundStartsWithOneClickWhereItCannotStartAlone()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    RecordingHost host;
    AlbumSettings quiet = tree.settings("quiet.htm");
    QCOMPARE(CreateAlbum(quiet, tree.form(), host, programFolder()), BuildOutcome::Completed);
    AlbumSettings settings = tree.settings("music.htm");
    pick(settings.SoundPath, settings.SoundName, tree.addSound("tune.wav"));
    QCOMPARE(CreateAlbum(settings, tree.form(), host, programFolder()), BuildOutcome::Completed);

    const auto openPage = [&](const QString &path) {
        QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
        view_->load(QUrl::fromLocalFile(path));
        return waitForLoad(loads, LoadTimeout);
    };
    STEP(openPage(tree.album() + "/quiet.htm"));
    QCOMPARE(evaluate(SoundScript).toMap().value("audio").toBool(), false);

    STEP(openPage(tree.album() + "/Pages/a.htm"));
    QVERIFY(WaitUntil([&] { return evaluate(SoundScript).toMap().value("button").toBool(); }, ScriptTimeout));
    QVariantMap sound = evaluate(SoundScript).toMap();
    QVERIFY(sound.value("audio").toBool() && !sound.value("playing").toBool());
    // The embed is there for browsers without audio elements, as the audio element's fallback,
    // which a browser that plays the audio element leaves alone: never two sounds at once.
    QCOMPARE(sound.value("embeds").toInt(), 1);
    QCOMPARE(sound.value("fallbacks").toInt(), 1);

    const QVariantList box = evaluate("(function () { var r = document.getElementById('playsound')"
                                      ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
                                 .toList();
    QCOMPARE(box.size(), 4);
    const QRect button(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    QVERIFY(button.isValid());
    // Beside the album's title, on its line, not under it.
    const QVariantList title =
        evaluate("(function () { var range = document.createRange();"
                 " range.selectNodeContents(document.querySelector('p.title').firstChild);"
                 " var r = range.getBoundingClientRect(); return [r.right, r.top, r.bottom]; })()")
            .toList();
    QCOMPARE(title.size(), 3);
    QVERIFY2(button.left() >= title[0].toInt() && button.center().y() > title[1].toInt()
                 && button.center().y() < title[2].toInt(),
             qPrintable(QString("button at %1,%2; title ends at %3, from %4 to %5")
                            .arg(button.left())
                            .arg(button.center().y())
                            .arg(title[0].toInt())
                            .arg(title[1].toInt())
                            .arg(title[2].toInt())));
    QTest::mouseClick(view_->focusProxy(), Qt::LeftButton, Qt::NoModifier, button.center());
    QVERIFY(WaitUntil([&] { return evaluate(SoundScript).toMap().value("playing").toBool(); }, ScriptTimeout));
    QVERIFY(!evaluate(SoundScript).toMap().value("button").toBool());
}

QTEST_MAIN(TestAlbumInBrowser)
#include "test_album_in_browser.moc"
