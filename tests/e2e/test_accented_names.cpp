// Albums whose only letters beyond ASCII are a short name, read by Chromium (Qt WebEngine)
// straight from the build, as a reader's browser reads them from disk. Undeclared, such a page
// is taken for a legacy code page: the name shows garbled and its links and pictures go nowhere.

#include "album/build/album_build.h"
#include "page_script.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"
#include "support/wait.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace lumifolio;

namespace {

constexpr int LoadTimeout = 60000; // the first page also starts Chromium

// A GIF of one pixel: Qt writes no GIF.
const QByteArray PixelGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// How the page was read: its character set, the pictures that did not arrive, and the file
// its background resolves to. (Quotes in the pattern as \x22 and \x27: moc misreads them in
// a raw string.)
const char *const PageScript = R"js(
(function () {
  var broken = [];
  for (var i = 0; i < document.images.length; ++i) {
    var image = document.images[i];
    if (!image.complete || image.naturalWidth === 0)
      broken.push(image.getAttribute("src"));
  }
  var holder = document.querySelector(".photo");
  var background = holder
      ? /^url\([\x22\x27]?(.*?)[\x22\x27]?\)$/.exec(getComputedStyle(holder).backgroundImage) : null;
  return { characterSet: document.characterSet, images: document.images.length, broken: broken,
           background: background ? background[1] : "" };
})()
)js";

// A page of the album, and whether it shows the background (behind the photo).
struct AlbumPage {
    QString path;
    bool background;
};

} // namespace

class TestAccentedNames : public QObject {
    Q_OBJECT
public:
    // WebEngine wants this before the application object exists.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageReadsAsUtf8_data();
    void everyPageReadsAsUtf8();

private:
    QString pageFault(const AlbumPage &page);
    QVariant evaluate(const QString &script);

    std::unique_ptr<QWebEngineView> view_;
};

void TestAccentedNames::initTestCase()
{
    view_ = std::make_unique<QWebEngineView>();
    view_->resize(1024, 768);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
}

void TestAccentedNames::cleanupTestCase()
{
    view_.reset();
}

QVariant TestAccentedNames::evaluate(const QString &script)
{
    return runPageScript(*view_->page(), script, LoadTimeout);
}

// Empty when the page reads as UTF-8 with every picture and its background there.
QString TestAccentedNames::pageFault(const AlbumPage &albumPage)
{
    const QString name = QFileInfo(albumPage.path).fileName();
    QSignalSpy loads(view_->page(), &QWebEnginePage::loadFinished);
    view_->load(QUrl::fromLocalFile(albumPage.path));
    if (!waitUntil([&] { return !loads.isEmpty(); }, LoadTimeout) || !loads.first().first().toBool())
        return name + ": did not load";
    const QVariantMap page = evaluate(PageScript).toMap();
    QStringList faults;
    if (page.value("characterSet").toString() != "UTF-8")
        faults << "read as " + page.value("characterSet").toString();
    if (page.value("images").toInt() == 0)
        faults << "no pictures";
    if (!page.value("broken").toStringList().isEmpty())
        faults << "pictures not loaded: " + page.value("broken").toStringList().join(", ");
    const QString background = page.value("background").toString();
    if (albumPage.background && !QFileInfo(QUrl(background).toLocalFile()).isFile())
        faults << "background at \"" + background + "\"";
    return faults.isEmpty() ? QString() : name + ": " + faults.join("; ");
}

void TestAccentedNames::everyPageReadsAsUtf8_data()
{
    QTest::addColumn<QString>("name");
    // Harbour: pages all ASCII, and only the stylesheet names the background.
    for (const char *name : {"Noël", "Zoë", "Müller", "Straße", "Fjäll", "Harbour"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestAccentedNames::everyPageReadsAsUtf8()
{
    QFETCH(QString, name);
    // The name is the section's and the photo's; the background's name is the only other
    // text beyond ASCII, and it lies in the stylesheet.
    PhotoTree tree;
    tree.addPhoto(name + "/" + name + ".jpg");
    AlbumRequest request = tree.request();
    request.coverPhotoPath = tree.addPhoto("../cover.jpg");
    request.design.backImage = tree.addFile(QString::fromUtf8("Blätter.gif"), PixelGif);
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);

    const QString album = tree.album();
    const AlbumPage pages[] = {{album + "/album.htm", false},
                               {album + "/Sections/" + name + ".htm", false},
                               {album + "/Sections/" + name + "TN.htm", false},
                               {album + "/Pages/" + name + ".htm", true},
                               {album + "/Pages/" + name + "$H.htm", true}};
    QStringList faults;
    for (const AlbumPage &page : pages) {
        const QString fault = pageFault(page);
        if (!fault.isEmpty())
            faults << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

QTEST_MAIN(TestAccentedNames)
#include "test_accented_names.moc"
