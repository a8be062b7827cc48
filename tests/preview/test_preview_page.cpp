/*
 * Checks the preview page against stored golden files, the CSS address made for a background
 * image, and the failure raised when the page cannot be written. The rows of a _data slot feed the
 * slot of the same name, which runs once per row. The page test goes from design to request to
 * plan to file, while the address test calls one function and then decodes its result again.
 */
#include "album/host/build_failure.h"
#include "album/pages/preview_page.h"
#include "model/album_plan.h"
#include "model/album_request.h"
#include "model/design_choices.h"
#include "support/designs.h"
#include "support/golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumifolio;

class TestPreviewPage : public QObject {
    Q_OBJECT
private slots:
    void pageLineByLine_data();
    void pageLineByLine();
    void backgroundImageUrl_data();
    void backgroundImageUrl();
    void unwritableFolderNamesTheFile();
};

// Test columns hold their values as QVariant, so Qt has to know the type. The macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(DesignChoices)

// The whole page byte for byte, line ends included, against golden/.
void TestPreviewPage::pageLineByLine_data()
{
    QTest::addColumn<DesignChoices>("design");
    QTest::addColumn<QString>("goldenName");
    QTest::newRow("built-in design") << DesignChoices() << "built_in_design.htm";
    QTest::newRow("serif with background image")
        << distinctDesign("/home/zoë/My Pictures/Blätter im Wind.gif") << "serif_with_background_image.htm";
}

void TestPreviewPage::pageLineByLine()
{
    QFETCH(DesignChoices, design);
    QFETCH(QString, goldenName);
    AlbumRequest request;
    request.design = design;
    QTemporaryDir folder;
    writePreviewPage(folder.path(), planAlbum(request));
    const QString difference = goldenFileDifference(golden(goldenName), folder.filePath("preview.htm"));
    // An empty string means the files match; otherwise the text becomes the failure message.
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPreviewPage::backgroundImageUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("css");
    QTest::newRow("plain") << "/themes/paper.gif"
                           << R"(url("file:///themes/paper.gif"))";
    QTest::newRow("blanks and a hash") << "/my pictures/paper #1.gif"
                                       << R"(url("file:///my%20pictures/paper%20%231.gif"))";
    // A backslash is an ordinary letter of a Linux name; unencoded, CSS would read it as an escape.
    QTest::newRow("backslash") << R"(/themes/a\Bc.gif)"
                               << R"(url("file:///themes/a%5CBc.gif"))";
    QTest::newRow("quote and percent") << R"(/themes/say "50%".gif)"
                                       << R"(url("file:///themes/say%20%2250%25%22.gif"))";
    QTest::newRow("question mark and parenthesis") << "/themes/why?(1).gif"
                                                   << R"(url("file:///themes/why%3F(1).gif"))";
    QTest::newRow("non-ASCII") << "/bilder/grün.gif"
                               << R"(url("file:///bilder/gr%C3%BCn.gif"))";
}

void TestPreviewPage::backgroundImageUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, css);
    // The namespace is spelt out because the bare name would find this test slot first.
    QCOMPARE(lumifolio::backgroundImageUrl(path), css);
    // The address leads back to the very file.
    const QString inner = css.mid(5, css.size() - 7);
    QCOMPARE(QUrl(inner, QUrl::StrictMode).toLocalFile(), path);
}

void TestPreviewPage::unwritableFolderNamesTheFile()
{
    QTemporaryDir base;
    QFile blocker(base.filePath("plain file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path leads through a plain file, so the page cannot be made even when the test runs as
    // root.
    const QString folder = base.filePath("plain file");
    try {
        writePreviewPage(folder, AlbumPlan());
        QFAIL("no failure reported");
    } catch (const BuildFailure &failure) {
        QVERIFY2(failure.message.contains(folder + "/preview.htm"), qPrintable(failure.message));
        QVERIFY2(failure.message.contains("Not a directory"), qPrintable(failure.message));
    }
}

QTEST_GUILESS_MAIN(TestPreviewPage)
#include "test_preview_page.moc"
