#include "album/host/build_failure.h"
#include "album/pages/preview_page.h"
#include "model/album_settings.h"
#include "model/design_choices.h"
#include "support/designs.h"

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

namespace {

const QString Sans = "Verdana, Arial, Helvetica, sans-serif";
const QString Serif = R"(Georgia, "Times New Roman", Times, serif)";

struct Colours {
    QString back, title, sectionFore, sectionBack, link, contentFore, contentBack;
};

} // namespace

Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(DesignChoices)

namespace {

QStringList expectedPage(const QString &family, const Colours &c, const QString &photoRule)
{
    return {"<html>",
            "<head>",
            R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)",
            "<title>Lumifolio Preview</title>",
            R"(<meta name="author" content="">)",
            R"(<style type="text/css">)",
            ".title {font-family: " + family + "; font-size: 16pt; color: " + c.title
                + "; text-align: left; white-space: pre; margin-top: 0px; margin-right: 0px; margin-bottom: 4px; "
                  "margin-left: 2px}",
            ".section {font-family: " + family + "; font-size: 14pt; color: " + c.sectionFore
                + "; background-color: " + c.sectionBack
                + "; text-align: left; white-space: pre; margin-top: 0px; margin-right: 0px; margin-bottom: 0px; "
                  "margin-left: 2px}",
            ".content {font-family: " + family + "; font-size: 10pt; color: " + c.contentFore
                + "; background-color: " + c.contentBack + "; margin-top: 2px; margin-left: 2px; margin-bottom: 0px}",
            photoRule,
            ".message {font-family: " + family + "; font-size: 10pt; color: " + c.title
                + "; text-align: center; white-space: pre; margin-top: 0px; margin-right: 0px; margin-bottom: 4px; "
                  "margin-left: 2px}",
            "a:link {color: " + c.contentFore + "; text-decoration: none}",
            "a:visited {color: " + c.contentFore + "; text-decoration: none}",
            "a:hover {text-decoration: underline; color: " + c.link + "}",
            "</style>",
            "</head>",
            "",
            R"(<body bgcolor = ")" + c.back + R"(">)",
            R"(<table width="100%" border="0">)",
            "  <tr>",
            "    <td>",
            R"(      <p class="title">Album Title</p>)",
            "    </td>",
            R"(    <td align="right">)",
            R"(      <a href="#" title="Previous">)",
            R"(      <img src="previous.gif" border="0"></a>)",
            R"(      <a href="#" title="Next">)",
            R"(      <img src="next.gif" border="0"></a>)",
            R"(      <a href="#" Title = "Section Contents">)",
            R"(      <img src="contents.gif" border="0"></a>)",
            R"(      <a href="#" Title = "Start Slide Show">)",
            R"(      <img src="show.gif" border="0"></a>)",
            R"(      <a href="#" title="Home Page">)",
            R"(      <img src="home.gif" border="0"></a>)",
            "    </td>",
            "  </tr>",
            "</table>",
            R"(<p class="section">Section</p>)",
            R"(<p class="content"><a href="#">Content/Link (hover the mouse pointer over this line to see the )"
            R"(selected link colour)</a></p>)",
            R"(<br><p class="message">Click the cross in the top right corner to close this window and return )"
            R"(to Lumifolio</p>)",
            R"(<p class="photo" align="center"><img src="photoph.gif"></p>)",
            "</body>",
            "</html>"};
}

} // namespace

void TestPreviewPage::pageLineByLine_data()
{
    QTest::addColumn<DesignChoices>("design");
    QTest::addColumn<QString>("family");
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<QString>("photoRule");

    QTest::newRow("built-in design") << DesignChoices() << Sans << Colours{"#FFFFFF", "#000000", "#FFFFFF", "#0080C0",
                                                                           "#FF0000", "#000080", "#E0E0E0"}
                                     << ".photo {width: 100%}";

    const DesignChoices serif = distinctDesign("/home/zoë/My Pictures/Blätter im Wind.gif");
    QTest::newRow("serif with background image")
        << serif << Serif << Colours{"#CCDDEE", "#332211", "#665544", "#998877", "#CCBBAA", "#563412", "#BADCFE"}
        << R"(.photo {background-image: url("file:///home/zo%C3%AB/My%20Pictures/Bl%C3%A4tter%20im%20Wind.gif"); )"
           R"(width: 100%})";
}

void TestPreviewPage::pageLineByLine()
{
    QFETCH(DesignChoices, design);
    QFETCH(QString, family);
    QFETCH(Colours, colours);
    QFETCH(QString, photoRule);
    AlbumSettings settings;
    takeDesignValues(settings, design);
    QTemporaryDir folder;
    writePreviewPage(folder.path(), settings);

    QFile file(folder.filePath("preview.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Every line ends with CR LF, the last one too; the text is UTF-8.
    QVERIFY(bytes.endsWith("</html>\r\n"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    QCOMPARE(lines.takeLast(), QString());
    const QStringList expected = expectedPage(family, colours, photoRule);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i] == expected[i],
                 qPrintable(QString("line %1:\n  %2\nexpected\n  %3").arg(i + 1).arg(lines[i], expected[i])));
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
    const QString folder = base.filePath("plain file");
    try {
        writePreviewPage(folder, AlbumSettings());
        QFAIL("no failure reported");
    } catch (const BuildFailure &failure) {
        QVERIFY2(failure.message.contains(folder + "/preview.htm"), qPrintable(failure.message));
        QVERIFY2(failure.message.contains("Not a directory"), qPrintable(failure.message));
    }
}

QTEST_GUILESS_MAIN(TestPreviewPage)
#include "test_preview_page.moc"
