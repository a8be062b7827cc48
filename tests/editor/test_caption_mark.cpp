#include "album/build/album_build.h"
#include "editor/page_markup.h"
#include "editor/page_save.h"
#include "page_script.h"
#include "preview/browser_page.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"
#include "support/wait.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <exiv2/exiv2.hpp>

using namespace lumifolio;

// The mark of a caption taken from the photo, through the editor's save and the next build.
class TestCaptionMark : public QObject {
    Q_OBJECT
public:
    // WebEngine wants this before the application object exists.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void savedPagesKeepTheMarkOnlyUntilTheCaptionIsEdited_data();
    void savedPagesKeepTheMarkOnlyUntilTheCaptionIsEdited();
};

namespace {

void describe(const QString &photo, const std::string &description)
{
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(photo).toStdString());
    image->readMetadata();
    image->exifData()["Exif.Image.ImageDescription"] = description;
    image->writeMetadata();
}

void build(const PhotoTree &tree)
{
    RecordingHost host;
    AlbumRequest request = tree.request();
    request.design.captionsFromPhotos = true;
    QCOMPARE(createAlbum({request, QCoreApplication::applicationDirPath()}, host).outcome, BuildOutcome::Completed);
}

bool load(BrowserPage &page, const QString &path)
{
    QSignalSpy loads(&page, &BrowserPage::navigateComplete);
    page.navigate(QUrl::fromLocalFile(path));
    return waitUntil([&] { return !loads.isEmpty(); }, 30000);
}

QString captionCell(const QString &page)
{
    static const QRegularExpression Cell(R"(<td valign="top" class="caption">(.*?)</td>)");
    return Cell.match(readText(page)).captured(1);
}

} // namespace

void TestCaptionMark::savedPagesKeepTheMarkOnlyUntilTheCaptionIsEdited_data()
{
    QTest::addColumn<QString>("typed"); // into the caption before the save; null for no edit
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("saved unedited: the photo's new description")
        << QString()
        << R"(<span id="caption" data-photocaption="Fish &amp; &quot;chips&quot; &lt;b&gt; again">)"
           R"(Fish &amp; &quot;chips&quot; &lt;b&gt; again</span>)";
    QTest::newRow("edited: the caption typed") << "Fish & chips, typed"
                                               << R"(<span id="caption">Fish &amp; chips, typed</span>)";
}

// The editor's save as it goes: the caption of the page, edited or not, set into the twin,
// both pages' markup written back; then the photo's description changes and the album is built
// again.
void TestCaptionMark::savedPagesKeepTheMarkOnlyUntilTheCaptionIsEdited()
{
    QFETCH(QString, typed);
    QFETCH(QString, rebuilt);
    PhotoTree tree;
    const QString photo = tree.addPhoto("Trip/Beach.jpg");
    describe(photo, R"(Fish & "chips" <b>)");
    build(tree);
    const PhotoPagePaths paths = pathsOfPhotoPage(QUrl::fromLocalFile(tree.album() + "/Pages/Beach.htm"));
    BrowserPage page, twin;
    QVERIFY(load(page, paths.pagePath));
    QVERIFY(load(twin, paths.twinPath));
    if (!typed.isNull())
        QVERIFY(setInnerText(page, "Caption", typed));
    QVERIFY(setInnerText(twin, "Caption", innerText(page, "Caption").toString()));
    QVERIFY(writePageAtomically(paths.pagePath, evaluate(page, markupToSaveScript()).toString()));
    QVERIFY(writePageAtomically(paths.twinPath, evaluate(twin, markupToSaveScript()).toString()));
    for (const QString &path : {paths.pagePath, paths.twinPath})
        QCOMPARE(captionCell(path).contains("data-photocaption"), typed.isNull());

    describe(photo, R"(Fish & "chips" <b> again)");
    build(tree);
    QCOMPARE(captionCell(paths.pagePath), rebuilt);
    QCOMPARE(captionCell(paths.twinPath), rebuilt);
}

QTEST_MAIN(TestCaptionMark)
#include "test_caption_mark.moc"
