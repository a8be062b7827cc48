// A whole album walked in Chromium (Qt WebEngine) as a reader would: by clicking its links,
// watching the slide show move on by itself, looking at how large the photos are drawn in
// windows of a phone, a laptop and a desktop, and by keys and swipes.

#include "album/build/album_build.h"
#include "page_script.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointingDevice>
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

// A camera's photos, landscape and held upright: every window must shrink them.
constexpr int WideWidth = 4000, WideHeight = 3000;
constexpr int TallWidth = 3000, TallHeight = 4000;
// Typed beside the Lighthouse: many lines beside the photo, or under it on a phone.
const QString LongCaption = QStringLiteral("A long caption, as a traveller writes one: ")
    + QStringLiteral("the harbour in the morning light, the boats coming in, gulls over the pier and the smell "
                     "of the sea; ")
          .repeated(4)
    + QStringLiteral("and in the evening the whole town on the quay.");
// A key or swipe that is to do nothing has not started a load by then.
constexpr int NothingTimeout = 1500;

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

// Where the photo is drawn, as the page opened, against the window (the pages are in quirks
// mode: the body is what scrolls).
const char *const PhotoSizeScript = R"js(
(function () {
  var photo = document.getElementById("photo");
  if (!photo) return null;
  var box = photo.getBoundingClientRect(), view = document.scrollingElement;
  return { width: photo.width, height: photo.height, sized: photo.style.width !== "",
           naturalWidth: photo.naturalWidth, naturalHeight: photo.naturalHeight,
           left: box.left + window.scrollX, top: box.top + window.scrollY,
           right: box.right + window.scrollX, bottom: box.bottom + window.scrollY,
           innerWidth: window.innerWidth, innerHeight: window.innerHeight,
           scrollWidth: view.scrollWidth, clientWidth: view.clientWidth, clientHeight: view.clientHeight,
           caption: (document.getElementById("caption") || {}).textContent || "" };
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
    void photoRoomIsKeptBeforeItArrives_data();
    void photoRoomIsKeptBeforeItArrives();
    void keysAndSwipesMoveThroughTheAlbum();
    void keysTypedIntoAFieldDoNothing_data();
    void keysTypedIntoAFieldDoNothing();
    void pagesReadOnAPhone();
    void soundStartsWithOneClickWhereItCannotStartAlone();

private:
    QVariant evaluate(const QString &script);
    QString waitForLoad(QSignalSpy &loads, int timeout);
    QString open(const QString &albumPath);
    QString click(const QString &element);
    QString key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QWidget *readyPage();
    QString swipe(int dx);
    void moveFinger(int dx);
    QString staysAfter(const std::function<void()> &action);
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
    AlbumRequest request = tree_->request("album.htm");
    // Beside the photo folder, so that it makes no section of its own.
    request.coverPhotoPath = tree_->addPhoto("../cover.jpg", WideWidth, WideHeight);
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
    QVERIFY(typeCaption(tree_->album(), "2 Lighthouse", LongCaption));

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
    return runPageScript(*view_->page(), script, ScriptTimeout);
}

// Waits for the load the spy was set up for; gives the reason when it does not end with a page.
QString TestAlbumInBrowser::waitForLoad(QSignalSpy &loads, int timeout)
{
    if (!waitUntil([&] { return !loads.isEmpty(); }, timeout))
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

// Presses the key in the page, as a reader does, and waits for the page it leads to.
QString TestAlbumInBrowser::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
    press(key, modifiers);
    return waitForLoad(loads, LoadTimeout);
}

// Each page has a widget of its own in the view, which takes keys and touches once it has the
// focus and the page has drawn itself: the document hears of the focus a moment later, and a
// touch before the first frames finds nothing to land on.
QWidget *TestAlbumInBrowser::readyPage()
{
    view_->activateWindow();
    view_->setFocus();
    QWidget *page = view_->focusProxy();
    evaluate("window.framesDrawn = 0; requestAnimationFrame(function () {"
             " ++framesDrawn; requestAnimationFrame(function () { ++framesDrawn; }); })");
    if (!waitUntil([&] { return page->hasFocus() && evaluate("document.hasFocus() && framesDrawn === 2").toBool(); },
                   ScriptTimeout))
        qWarning("the page did not take the focus");
    return page;
}

void TestAlbumInBrowser::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(readyPage(), key, modifiers);
}

// Swipes and waits for the page it leads to.
QString TestAlbumInBrowser::swipe(int dx)
{
    QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
    moveFinger(dx);
    return waitForLoad(loads, LoadTimeout);
}

// A finger across the middle of the page on a touch screen, to the left (dx < 0) or to the
// right.
void TestAlbumInBrowser::moveFinger(int dx)
{
    static QPointingDevice *const Screen = QTest::createTouchDevice();
    QWidget *target = readyPage();
    const QPoint from(target->width() / 2 - dx / 2, target->height() / 2);
    QTest::touchEvent(target, Screen).press(0, from, target);
    for (int step = 1; step <= 4; ++step) {
        QTest::qWait(10);
        QTest::touchEvent(target, Screen).move(0, from + QPoint(dx * step / 4, step), target);
    }
    QTest::touchEvent(target, Screen).release(0, from + QPoint(dx, 4), target);
}

// Empty when the page is still the one shown a while after the action.
QString TestAlbumInBrowser::staysAfter(const std::function<void()> &action)
{
    const QString before = shownPath();
    QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
    action();
    if (waitUntil([&] { return !loads.isEmpty(); }, NothingTimeout) || shownPath() != before)
        return QStringLiteral("left %1 for %2").arg(before, shownPath());
    return QString();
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
    const QList<std::pair<const char *, QSize>> windows = {{"phone held sideways", QSize(844, 390)},
                                                           {"small window", QSize(1366, 650)},
                                                           {"phone held upright", QSize(390, 844)},
                                                           {"desktop", QSize(1920, 1080)}};
    for (const auto &[name, window] : windows) {
        QTest::addRow("wide photo, %s", name) << "Pages/1 Harbour.htm" << WideWidth << WideHeight << window;
        QTest::addRow("tall photo, %s", name) << "Pages/Peak.htm" << TallWidth << TallHeight << window;
        QTest::addRow("cover photo, %s", name) << "album.htm" << WideWidth << WideHeight << window;
        QTest::addRow("long caption, %s", name) << "Pages/2 Lighthouse.htm" << WideWidth << WideHeight << window;
        QTest::addRow("slide show, %s", name) << "Pages/2 Lighthouse$H.htm" << WideWidth << WideHeight << window;
    }
}

// The photo wholly in sight as the page opens, beside or above its caption and below the banner,
// and no smaller than a third of the window's height or width; the page no wider than the window.
void TestAlbumInBrowser::largePhotosFitTheWindow()
{
    QFETCH(QString, page);
    QFETCH(int, photoWidth);
    QFETCH(int, photoHeight);
    QFETCH(QSize, window);
    view_->resize(window);
    STEP(open(page));
    QVERIFY2(waitUntil([&] { return evaluate(PhotoSizeScript).toMap().value("sized").toBool(); }, ScriptTimeout),
             "the photo was not fitted");
    const QVariantMap size = evaluate(PhotoSizeScript).toMap();
    QVERIFY2(!size.isEmpty(), "no photo on the page");
    const double width = size.value("width").toDouble(), height = size.value("height").toDouble();
    const double left = size.value("left").toDouble(), top = size.value("top").toDouble();
    const double right = size.value("right").toDouble(), bottom = size.value("bottom").toDouble();
    const double innerWidth = size.value("innerWidth").toDouble(), innerHeight = size.value("innerHeight").toDouble();
    const QString drawn = QStringLiteral("drawn %1x%2 at %3,%4 in a view of %5x%6")
                              .arg(width)
                              .arg(height)
                              .arg(left)
                              .arg(top)
                              .arg(innerWidth)
                              .arg(innerHeight);
    qInfo("%s: %s", qPrintable(page), qPrintable(drawn));

    // The photo itself arrived, and was then made smaller on the page alone.
    QCOMPARE(size.value("naturalWidth").toInt(), photoWidth);
    QCOMPARE(size.value("naturalHeight").toInt(), photoHeight);
    if (page.startsWith("Pages/2 "))
        QCOMPARE(size.value("caption").toString(), LongCaption);
    // The page fits the photo to the window, whatever the screen around it.
    QCOMPARE(int(innerWidth), window.width());
    QCOMPARE(int(innerHeight), window.height());
    // Banner, caption and photo together: the whole photo is in sight, and nothing sticks out.
    QVERIFY2(left >= 0 && top >= 0 && right <= innerWidth && bottom <= innerHeight, qPrintable(drawn));
    QVERIFY2(size.value("scrollWidth").toInt() <= size.value("clientWidth").toInt(), qPrintable(drawn));
    // Never shrunk to nothing: at least a third of the window.
    QVERIFY2(height >= innerHeight / 3 || width >= innerWidth / 3, qPrintable(drawn));
    // Shrunk whole: the photo keeps its shape (to a pixel).
    QVERIFY2(qAbs(width * photoHeight - height * photoWidth) <= qMax(photoWidth, photoHeight), qPrintable(drawn));
    view_->resize(1024, 768);
}

void TestAlbumInBrowser::photoRoomIsKeptBeforeItArrives_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QSize>("window");
    for (const QSize window : {QSize(1366, 650), QSize(390, 844)}) {
        const QByteArray size = QByteArray::number(window.width()) + "x" + QByteArray::number(window.height());
        QTest::addRow("wide photo, %s", size.constData()) << "Pages/1 Harbour.htm"
                                                          << "1 Harbour.jpg" << window;
        QTest::addRow("tall photo, %s", size.constData()) << "Pages/Peak.htm"
                                                          << "Peak.jpg" << window;
        QTest::addRow("cover photo, %s", size.constData()) << "album.htm"
                                                           << "cover.jpg" << window;
    }
}

// A photo still on its way takes the room it will have once it is there: the page gives its
// size, and the photo script fits that. Here it never arrives.
void TestAlbumInBrowser::photoRoomIsKeptBeforeItArrives()
{
    QFETCH(QString, page);
    QFETCH(QString, photo);
    QFETCH(QSize, window);
    view_->resize(window);
    const auto box = [this](bool arrived) {
        QVariantMap size;
        waitUntil(
            [&] {
                size = evaluate(PhotoSizeScript).toMap();
                return size.value("sized").toBool() && (size.value("naturalWidth").toInt() > 0) == arrived;
            },
            ScriptTimeout);
        return QStringLiteral("%1x%2 at %3,%4")
            .arg(size.value("width").toInt())
            .arg(size.value("height").toInt())
            .arg(size.value("left").toInt())
            .arg(size.value("top").toInt());
    };
    STEP(open(page));
    const QString arrived = box(true);
    const QString copy = tree_->album() + "/Photos/" + photo;
    QVERIFY(QFile::rename(copy, copy + ".away"));
    const QString error = open(page);
    const QString waiting = box(false);
    QVERIFY(QFile::rename(copy + ".away", copy));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(waiting, arrived);
    view_->resize(1024, 768);
}

// → and ← follow Next and Previous, Space starts and stops the slide show, Esc stops it, ↑ goes
// to the section's contents and Home to the home page, on photo, slide-show and thumbnail
// pages; a swipe to the left goes on, one to the right back, and leaves the slide show.
void TestAlbumInBrowser::keysAndSwipesMoveThroughTheAlbum()
{
    view_->resize(844, 390); // a phone held sideways
    STEP(open("Pages/2 Lighthouse.htm"));
    STEP(key(Qt::Key_Right));
    STEP(pageMismatch("photopage", "Pages/3 Dunes.htm", "Dunes"));
    STEP(key(Qt::Key_Left));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));
    STEP(key(Qt::Key_Space));
    STEP(pageMismatch("slideshowpage", "Pages/2 Lighthouse$H.htm", "Lighthouse"));
    STEP(key(Qt::Key_Escape));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));
    STEP(key(Qt::Key_Space));
    STEP(pageMismatch("slideshowpage", "Pages/2 Lighthouse$H.htm", "Lighthouse"));
    STEP(key(Qt::Key_Space));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));
    STEP(key(Qt::Key_Up));
    STEP(pageMismatch("categorypage", "Sections/Summer Trip.htm"));
    STEP(open("Pages/3 Dunes$H.htm"));
    STEP(key(Qt::Key_Home));
    STEP(pageMismatch("homepage", "album.htm", QString(), Sections));
    STEP(open("Sections/Summer TripTN.htm"));
    STEP(key(Qt::Key_Home));
    STEP(pageMismatch("homepage", "album.htm", QString(), Sections));
    // No link for the key: nothing happens. The first photo has no Previous, the photo page no Stop.
    STEP(open("Pages/1 Harbour.htm"));
    STEP(staysAfter([&] { press(Qt::Key_Left); }));
    STEP(staysAfter([&] { press(Qt::Key_Escape); }));

    STEP(open("Pages/2 Lighthouse.htm"));
    STEP(swipe(-300));
    STEP(pageMismatch("photopage", "Pages/3 Dunes.htm", "Dunes"));
    STEP(swipe(300));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));
    STEP(key(Qt::Key_Space));
    STEP(pageMismatch("slideshowpage", "Pages/2 Lighthouse$H.htm", "Lighthouse"));
    STEP(swipe(-300)); // the slide show's Next leads to the photo page: the show stops
    STEP(pageMismatch("photopage", "Pages/3 Dunes.htm", "Dunes"));
    STEP(staysAfter([&] { moveFinger(-20); })); // a finger that hardly moved
    view_->resize(1024, 768);
}

void TestAlbumInBrowser::keysTypedIntoAFieldDoNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("modifiers");
    const QString input = "var f = document.createElement('input'); document.body.prepend(f); f.focus();";
    const QString area = "var f = document.createElement('textarea'); document.body.prepend(f); f.focus();";
    const QString select = "var f = document.createElement('select'); f.add(new Option('one')); f.add(new "
                           "Option('two')); document.body.prepend(f); f.focus();";
    // The editor's caption, typed into where it stands.
    const QString caption = "var f = document.getElementById('caption'); f.contentEditable = 'true'; f.focus();";
    QTest::newRow("→ in a text field") << input << int(Qt::Key_Right) << int(Qt::NoModifier);
    QTest::newRow("Home in a text field") << input << int(Qt::Key_Home) << int(Qt::NoModifier);
    QTest::newRow("Space in a text area") << area << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("↑ in a list") << select << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("← in an editable caption") << caption << int(Qt::Key_Left) << int(Qt::NoModifier);
    QTest::newRow("Esc in an editable caption") << caption << int(Qt::Key_Escape) << int(Qt::NoModifier);
    // Keys with Ctrl, Alt or Meta are the browser's.
    QTest::newRow("Ctrl+→") << QString() << int(Qt::Key_Right) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Home") << QString() << int(Qt::Key_Home) << int(Qt::AltModifier);
}

void TestAlbumInBrowser::keysTypedIntoAFieldDoNothing()
{
    QFETCH(QString, field);
    QFETCH(int, pressed);
    QFETCH(int, modifiers);
    STEP(open("Pages/2 Lighthouse$H.htm"));
    view_->setFocus();
    if (!field.isEmpty())
        evaluate(field);
    STEP(staysAfter([&] { press(Qt::Key(pressed), Qt::KeyboardModifiers(modifiers)); }));
    // Out of the field, the page takes the keys again: Esc stops the slide show.
    evaluate("document.activeElement && document.activeElement.blur()");
    STEP(key(Qt::Key_Escape));
    STEP(pageMismatch("photopage", "Pages/2 Lighthouse.htm", "Lighthouse"));
}

// 390 CSS pixels is a phone held upright. Nothing may make the reader scroll sideways (a long
// title, a full row of wide thumbnails), and no text may be smaller than 12 pixels.
void TestAlbumInBrowser::pagesReadOnAPhone()
{
    PhotoTree tree;
    const QString section = "Summer by the sea with the whole family";
    for (int n = 1; n <= 6; ++n)
        tree.addPhoto(section + QString("/%1.jpg").arg(n), 1200, 800);
    AlbumRequest request = tree.request();
    request.albumTitle = "Our summer by the sea, with the whole family and all our friends";
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);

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
    AlbumRequest quiet = tree.request("quiet.htm");
    QCOMPARE(createAlbum({quiet, programFolder()}, host).outcome, BuildOutcome::Completed);
    AlbumRequest request = tree.request("music.htm");
    request.soundPath = tree.addSound("tune.wav");
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);

    const auto openPage = [&](const QString &path) {
        QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
        view_->load(QUrl::fromLocalFile(path));
        return waitForLoad(loads, LoadTimeout);
    };
    STEP(openPage(tree.album() + "/quiet.htm"));
    QCOMPARE(evaluate(SoundScript).toMap().value("audio").toBool(), false);

    STEP(openPage(tree.album() + "/Pages/a.htm"));
    QVERIFY(waitUntil([&] { return evaluate(SoundScript).toMap().value("button").toBool(); }, ScriptTimeout));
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
    QVERIFY(waitUntil([&] { return evaluate(SoundScript).toMap().value("playing").toBool(); }, ScriptTimeout));
    QVERIFY(!evaluate(SoundScript).toMap().value("button").toBool());
}

QTEST_MAIN(TestAlbumInBrowser)
#include "test_album_in_browser.moc"
