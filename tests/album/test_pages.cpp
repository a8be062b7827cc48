/*
 * Builds albums from small photo trees through createAlbum and checks the pages, stylesheet and
 * script it leaves in the album folder. Some tests compare whole files with golden ones, the
 * others look for exact pieces of markup, so a changed blank or attribute order in a page can fail
 * them. Each test makes its own PhotoTree, adds the files, adjusts the request and only then
 * builds, because the album is made from the folder and request as they stand at that moment. No
 * state passes from one test to the next.
 */
#include "album/build/album_build.h"
#include "album/pages/viewer_script.h"
#include "support/golden.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QtTest>

using namespace lumifolio;

// Qt Test runs the private slots in the order declared. A slot ending in _data is no test itself:
// it fills the table from which the slot of the same name runs once per row.
class TestPages : public QObject {
    Q_OBJECT
private slots:
    void smallAlbumLineByLine();
    void styleSheet_data();
    void styleSheet();
    void thumbnailRows_data();
    void thumbnailRows();
    void neighboursAtSectionEnds();
    void soundConditions_data();
    void soundConditions();
    void homePageWithCoverPhoto();
    void namesFromTheDiskCannotBreakPages();
    void bareNamesStayNames_data();
    void bareNamesStayNames();
    void everyPageDeclaresUtf8First();
    void viewerScriptBesideTheStylesheet();
};

namespace {

// A failed QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// runs on and may report further failures that follow from the first.
void build(const AlbumRequest &request)
{
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
}

void build(const PhotoTree &tree)
{
    build(tree.request());
}

// The line that links the album's shared script, from any page but the home page.
const QString ViewerScriptLine = R"(<script src="..\Styles\album.js" defer></script>)";

// Counts whole lines, indentation included: a banner cell or a differently indented tag does not
// match.
int count(const QStringList &lines, const QString &line)
{
    return int(lines.count(line));
}

bool hasEmbed(const QString &page)
{
    return readText(page).contains("<embed ");
}

} // namespace

// Every page of a small album byte for byte, line ends included, against golden/small_album/.
void TestPages::smallAlbumLineByLine()
{
    PhotoTree tree;
    tree.addPhoto("Trip/01 Beach.jpg");
    tree.addPhoto("Trip/Dune.jpg");
    // Two photos are the least that give a page with only a next photo and a page with only a
    // previous one.
    build(tree);
    for (const QString page : {"album.htm", "Sections/Trip.htm", "Sections/TripTN.htm", "Pages/01 Beach.htm",
                               "Pages/01 Beach$H.htm", "Pages/Dune.htm", "Pages/Dune$H.htm", "autorun.inf"}) {
        const QString difference = goldenFileDifference(golden("small_album/" + page), tree.album() + "/" + page);
        // An empty difference means equal files; otherwise the text itself becomes the failure
        // message.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestPages::styleSheet_data()
{
    QTest::addColumn<QString>("fontStyle");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("goldenName");
    QTest::newRow("plain") << "" << false << "styles/plain.css";
    QTest::newRow("serif with background") << "Serif" << true << "styles/serif_with_background.css";
    QTest::newRow("background named beyond ASCII") << "" << true << "styles/background_beyond_ascii.css";
}

void TestPages::styleSheet()
{
    QFETCH(QString, fontStyle);
    QFETCH(bool, background);
    QFETCH(QString, goldenName);
    // The row's name chooses the image: only the third one contains "ASCII". Renaming that row
    // would silently test the other image, whose percent sign, blank and hash need care in a URL.
    const bool ascii = QString(QTest::currentDataTag()).contains("ASCII");
    const QString imageName = ascii ? "Blätter ’🍂.gif" : "50% #1.gif";
    PhotoTree tree;
    AlbumRequest request = tree.request();
    request.design.fontStyle = fontStyle;
    request.design.linkColour = 0x00FF00;
    if (background)
        request.design.backImage = tree.addFile("themes/" + imageName, "GIF89a");
    build(request);
    const QString difference = goldenFileDifference(golden(goldenName), tree.album() + "/Styles/styles.css");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Checks both ways: the image is copied beside the pages when the design uses it, and the
    // plain row, which names no image, must not leave one there.
    QCOMPARE(QFile::exists(tree.album() + "/Bitmaps/" + imageName), background);
    // Browsers decode a stylesheet like the page that links it: it must not depend on that.
    const QString css = readText(tree.album() + "/Styles/styles.css");
    // The row with the name beyond ASCII passes only if that name is written in an escaped form.
    // The emoji counts as two QChars here, both far above 0x80.
    QVERIFY(std::all_of(css.begin(), css.end(), [](QChar c) { return c.unicode() < 0x80; }));
}

void TestPages::thumbnailRows_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("rowStarts");
    QTest::addColumn<int>("rowEnds");
    QTest::addColumn<QString>("beforeTableEnd");
    // Five photos fill a row. With 7, rows start at photos 1 and 6 but only photo 5 ends one, so
    // there are two starts and one end, and the line before the table's end closes a cell instead
    // of a row. With 10, photos 5 and 10 both end a row.
    QTest::newRow("5") << 5 << 1 << 1 << "  </tr>";
    QTest::newRow("7") << 7 << 2 << 1 << "    </td>";
    QTest::newRow("10") << 10 << 2 << 2 << "  </tr>";
}

void TestPages::thumbnailRows()
{
    QFETCH(int, photos);
    QFETCH(int, rowStarts);
    QFETCH(int, rowEnds);
    QFETCH(QString, beforeTableEnd);
    PhotoTree tree;
    for (int i = 0; i < photos; ++i)
        tree.addPhoto(QString("Trip/p%1.jpg").arg(i, 2, 10, QChar('0')));
    build(tree);
    const QStringList lines = readLines(tree.album() + "/Sections/TripTN.htm");
    QCOMPARE(count(lines, "  <tr>"), rowStarts + 1); // the banner's row too
    QCOMPARE(count(lines, "  </tr>"), rowEnds + 1);
    QCOMPARE(count(lines, R"(    <td width="20%">)"), photos);
    // The last table of the page is the one with the photos, so the search runs from the end.
    const int tableEnd = int(lines.lastIndexOf("</table>"));
    QCOMPARE(lines.at(tableEnd - 1), beforeTableEnd);
    // Rows start at positions 1, 6 and end at 5, 10.
    const int firstRowEnd = int(lines.indexOf("  </tr>", int(lines.indexOf(R"(<table width="100%"border="1">)"))));
    // The search for the row's end starts at the photo table, which passes over the banner's own.
    // All the lines before it hold five photo cells at most: 5 of 5, 5 of 7 and 5 of 10.
    QCOMPARE(count(lines.mid(0, firstRowEnd), R"(    <td width="20%">)"), qMin(photos, 5));
}

void TestPages::neighboursAtSectionEnds()
{
    // Sections of three, one and four photos: a first, a middle, a last and a lone photo all
    // occur, and a neighbour taken from the next section would show.
    PhotoTree tree;
    for (const char *name :
         {"A/a1.jpg", "A/a2.jpg", "A/a3.jpg", "B/b1.jpg", "C/c1.jpg", "C/c2.jpg", "C/c3.jpg", "C/c4.jpg"})
        tree.addPhoto(name);
    build(tree);
    // A null previous or next means that the page must have no such link. slideTo is where the
    // slide show goes after this photo; after the last one of a section that is the home page.
    struct Expect {
        const char *page;
        const char *previous;
        const char *next;
        const char *slideTo;
    };
    const Expect expectations[] = {
        {"a1", nullptr, "a2.htm", "a2$H.htm"},        {"a2", "a1.htm", "a3.htm", "a3$H.htm"},
        {"a3", "a2.htm", nullptr, R"(..\album.htm)"}, {"b1", nullptr, nullptr, R"(..\album.htm)"},
        {"c1", nullptr, "c2.htm", "c2$H.htm"},        {"c4", "c3.htm", nullptr, R"(..\album.htm)"}};
    for (const Expect &e : expectations) {
        for (const QString suffix : {".htm", "$H.htm"}) {
            const QString page = readText(tree.album() + "/Pages/" + e.page + suffix);
            // Compares presence with expectation, so a link too many fails as well as a missing
            // one. The exact target is checked only where a link is expected.
            QVERIFY2(page.contains("title=\"Previous\"") == bool(e.previous), e.page);
            QVERIFY2(page.contains("title=\"Next\"") == bool(e.next), e.page);
            if (e.previous)
                QVERIFY(page.contains(QString(R"(<a href="%1" title="Previous">)").arg(e.previous)));
            if (e.next)
                QVERIFY(page.contains(QString(R"(<a href="%1" title="Next">)").arg(e.next)));
            // The refresh must stand in the slide show's page and must be absent from the plain
            // page: on the latter it would carry the reader away after five seconds.
            QCOMPARE(page.contains(QString(R"(content="5; URL=%1")").arg(e.slideTo)), suffix == "$H.htm");
        }
    }
}

void TestPages::soundConditions_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("coverOnly");
    // Without a sound file the two other options must have no effect, so both are set here.
    QTest::newRow("no sound, boxes ticked") << false << true << true;
    QTest::newRow("sound everywhere, looping") << true << true << false;
    QTest::newRow("sound everywhere, once") << true << false << false;
    QTest::newRow("sound on the home page only") << true << true << true;
}

void TestPages::soundConditions()
{
    QFETCH(bool, sound);
    QFETCH(bool, loop);
    QFETCH(bool, coverOnly);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    if (sound) {
        request.soundPath = tree.addFile("music/tune 1.mp3", "ID3");
    }
    request.loopSound = loop;
    request.coverPageOnly = coverOnly;
    build(request);
    const QString album = tree.album();
    // The embed spells its looping out either way, while the audio element has the bare word loop
    // or nothing.
    const QString loopValue = loop ? R"( loop="true">)" : R"( loop="false">)";
    const QString embed = R"(      <embed src="%1tune 1.mp3" hidden="true" autostart="true" height="1" width="1")";
    // The embed is the fallback of an audio element that plays where it does not, with a button.
    const QString audio = QString(R"(<audio id="sound" src="%1tune 1.mp3" autoplay%2>)").arg("%1", loop ? " loop" : "");
    const QString after = "\r\n"
                          R"(      </audio><button id="playsound" type="button" hidden>&#9654; Music</button>)"
                          "\r\n";
    const QString home = readText(album + "/album.htm");
    // audio still has a %1 to fill: the two-argument arg() put "%1" back in its own place while it
    // set the loop word.
    const QString homeSound = audio.arg(R"(.\Sounds\)") + embed.arg(R"(.\Sounds\)") + loopValue + after;
    QCOMPARE(home.contains(R"(      <p class="title">Test Album)" + homeSound), sound);
    QCOMPARE(home.contains("\r\n      </p>\r\n"), sound);
    // The option for the cover page alone silences the inner pages, never the home page.
    const bool inner = sound && !coverOnly;
    for (const QString &page :
         QStringList{"/Sections/Trip.htm", "/Sections/TripTN.htm", "/Pages/a.htm", "/Pages/a$H.htm"}) {
        QCOMPARE(hasEmbed(album + page), inner);
        if (inner)
            QVERIFY(readText(album + page)
                        .contains(audio.arg(R"(..\Sounds\)") + embed.arg(R"(..\Sounds\)") + loopValue + after));
    }
    // The file is copied whenever there is a sound, even if only the home page plays it.
    QCOMPARE(QFile::exists(album + "/Sounds/tune 1.mp3"), sound);
}

void TestPages::homePageWithCoverPhoto()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    AlbumRequest request = tree.request();
    request.coverPhotoPath = tree.addPhoto("cover me.jpg");
    build(request);
    const QString difference = goldenFileDifference(golden("home_with_cover/album.htm"), tree.album() + "/album.htm");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPages::namesFromTheDiskCannotBreakPages()
{
    PhotoTree tree;
    // Quotes, angle brackets and question marks are not allowed in Windows file names, so this
    // test needs a file system that takes them.
    tree.addPhoto(R"(R&D <"x">/50% #1?.jpg)");
    AlbumRequest request = tree.request();
    request.albumTitle = "Tom & <b>Jerry</b>";
    build(request);
    const QString album = tree.album();
    const QString home = readText(album + "/album.htm");
    // The same name is escaped in two ways: in the link the quotes become %22, in the visible text
    // &quot;. The ampersand and angle brackets are entities in both.
    QVERIFY(home.contains(R"(<a href=".\Sections\R&amp;D &lt;%22x%22&gt;.htm">R&amp;D &lt;&quot;x&quot;&gt;</a>)"));
    QVERIFY(home.contains("<title>Tom & <b>Jerry</b></title>")); // the title stays as typed
    // On the disk the section's page keeps the raw name; only links to it are escaped.
    const QString section = R"(R&D <"x">)";
    QVERIFY(
        readText(album + "/Sections/" + section + ".htm").contains(R"(<a href="..\Pages\50%25 %231%3F.htm">?</a>)"));
    QVERIFY(readText(album + "/Sections/" + section + "TN.htm").contains(R"(<img src="..\Photos\50%25 %231%3F.jpg")"));
    const QString show = readText(album + "/Pages/50% #1?$H.htm");
    QVERIFY(show.contains(R"(<p class="section" role="heading" aria-level="1">R&amp;D &lt;&quot;x&quot;&gt;</p>)"));
    // Ends at the opening quote of the title, so the title's wording is left open. The blank after
    // .htm belongs to the expected markup.
    const QString contentsLink = R"(<a href="..\Sections\R&amp;D &lt;%22x%22&gt;.htm " Title = ")";
    QVERIFY(show.contains(contentsLink));
    QVERIFY(show.contains(R"(<a href="50%25 %231%3F.htm" Title = "Stop Slide Show">)"));
}

void TestPages::bareNamesStayNames_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("link");
    // The photo before must sort directly ahead of the stem, as the test reads its Next link. An
    // exclamation mark comes before letters and the apostrophe; the row with leading blanks needs
    // the same two blanks, since a blank sorts even earlier.
    QTest::addColumn<QString>("before"); // the photo met just before it
    QTest::newRow("a scheme") << "javascript:document.title='X';x=window"
                              << "javascript%3Adocument.title=%27X%27;x=window"
                              << "!first";
    // In a refresh, a quote right after URL= would be read as opening a quoted address and be
    // dropped.
    QTest::newRow("a leading quote") << "'quoted"
                                     << "%27quoted"
                                     << "!first";
    // Browsers remove tabs from a URL and take a backslash for a slash, so both must be
    // percent-encoded.
    QTest::newRow("a tab and a backslash") << "tab\there\\"
                                           << "tab%09here%5C"
                                           << "!first";
    // Only the leading blanks are encoded, as browsers trim those; the two inside the name stay.
    QTest::newRow("leading blanks") << "  lead  me"
                                    << "%20%20lead  me"
                                    << "  !first";
    QTest::newRow("letters beyond ASCII stay") << "Noël"
                                               << "Noël"
                                               << "!first";
}

// Photo pages name each other by bare file name, in links and in the slide show's refresh:
// such a name must never read as a URL scheme, and nothing in it may be dropped by a browser.
void TestPages::bareNamesStayNames()
{
    QFETCH(QString, stem);
    QFETCH(QString, link);
    QFETCH(QString, before);
    PhotoTree tree;
    tree.addPhoto("Trip/" + before + ".jpg");
    tree.addPhoto("Trip/" + stem + ".jpg");
    build(tree);
    const QString pages = tree.album() + "/Pages/";
    // Whole lines are compared here, so nothing else may stand on the line of the link.
    QVERIFY(readLines(pages + before + ".htm").contains(QString(R"(      <a href="%1.htm" title="Next">)").arg(link)));
    QVERIFY(readLines(pages + before + "$H.htm")
                .contains(QString(R"(<meta http-equiv="refresh" content="5; URL=%1$H.htm">)").arg(link)));
    QVERIFY(readLines(pages + stem + ".htm")
                .contains(QString(R"(      <a href="%1$H.htm" Title = "Start Slide Show">)").arg(link)));
    QVERIFY(readText(pages + stem + "$H.htm").contains(QString(R"(src="..\Photos\%1.jpg")").arg(link)));
}

void TestPages::everyPageDeclaresUtf8First()
{
    PhotoTree tree;
    tree.addPhoto("Zoë/Noël.jpg");
    AlbumRequest request = tree.request();
    // Each é takes two bytes in UTF-8, which makes the title 4000 bytes long. The HTML standard
    // wants the declaration within the first 1024 bytes.
    request.albumTitle = QString(2000, QChar(u'é')); // a long title must not push the declaration back
    build(request);
    const QString declaration = R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)";
    const QStringList pages = {"/album.htm", "/Sections/Zoë.htm", "/Sections/ZoëTN.htm", "/Pages/Noël.htm",
                               "/Pages/Noël$H.htm"};
    for (const QString &page : pages)
        QCOMPARE(readLines(tree.album() + page).mid(0, 3), QStringList({R"(<html lang="en">)", "<head>", declaration}));
}

// One script for every page, written beside the stylesheet as the other files of the album
// (ASCII, CR LF); each page names it once, the home page only with its cover photo.
void TestPages::viewerScriptBesideTheStylesheet()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    build(tree);
    const QString album = tree.album();
    const QString script = readText(album + "/Styles/album.js");
    QCOMPARE(script, viewerScriptText());
    QVERIFY(script.contains("function fit()") && script.endsWith("})();\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    QCOMPARE(script.count("\r\n"), script.count('\n'));
    QVERIFY(std::all_of(script.begin(), script.end(), [](QChar c) { return c.unicode() < 0x80; }));
    for (const QString &page :
         QStringList{"/Sections/Trip.htm", "/Sections/TripTN.htm", "/Pages/a.htm", "/Pages/b$H.htm"})
        QCOMPARE(readLines(album + page).count(ViewerScriptLine), 1);
    // The request has no cover photo, so the home page has nothing for the script to work on.
    QCOMPARE(readText(album + "/album.htm").count("<script"), 0);
}

// Runs without a window system. The moc file must be included after it, because the class with
// Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestPages)
#include "test_pages.moc"
