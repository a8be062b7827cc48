/*
 * Feeds argument lists to parseBuildArguments and checks the parsed request or the refusal, and
 * checks the wording of cliUsage. Each test starts from the same complete set of required options
 * and adds switches to it or takes an option away, so the outcome hangs on that one change. Every
 * test is driven by the rows of its _data function, and its QFETCH types and names must match the
 * columns there.
 */
#include "app/cli_request.h"
#include "model/album_plan.h"
#include "model/design_choices.h"

#include <QtTest>

using namespace lumifolio;

// What "lumifolio-cli build" asks for, without running a build: the switches of the design's
// options over the saved defaults.
class TestCliRequest : public QObject {
    Q_OBJECT
private slots:
    void switchesOverSavedDefaults_data();
    void switchesOverSavedDefaults();
    void helpNamesTheSwitchAwayFromTheBuiltInDesign_data();
    void helpNamesTheSwitchAwayFromTheBuiltInDesign();
    void aMissingRequiredOptionIsNamed_data();
    void aMissingRequiredOptionIsNamed();
};

namespace {

// What every build is given.
QStringList required()
{
    // Options and values alternate, each value right after its option; the test of missing options
    // relies on this when it cuts out a pair.
    return {"--title", "T", "--photos", QDir::tempPath(), "--save-as", QDir::tempPath() + "/album.htm"};
}

} // namespace

void TestCliRequest::switchesOverSavedDefaults_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("savedVideos");
    QTest::addColumn<bool>("savedThumbnails");
    QTest::addColumn<bool>("videos");
    QTest::addColumn<bool>("thumbnails");
    QTest::newRow("nothing given, built-in design") << QStringList() << true << false << true << false;
    QTest::newRow("nothing given, saved otherwise") << QStringList() << false << true << false << true;
    QTest::newRow("--no-videos over saved on") << QStringList{"--no-videos"} << true << false << false << false;
    QTest::newRow("--videos over saved off") << QStringList{"--videos"} << false << false << true << false;
    QTest::newRow("--thumbnails over saved off") << QStringList{"--thumbnails"} << true << false << true << true;
    QTest::newRow("--no-thumbnails over saved on") << QStringList{"--no-thumbnails"} << true << true << true << false;
    // Both values start opposite to what the switches ask for, so a switch that was ignored or
    // that undid the other would show.
    QTest::newRow("both switched") << QStringList{"--no-videos", "--thumbnails"} << true << false << false << true;
}

void TestCliRequest::switchesOverSavedDefaults()
{
    QFETCH(QStringList, switches);
    QFETCH(bool, savedVideos);
    QFETCH(bool, savedThumbnails);
    QFETCH(bool, videos);
    QFETCH(bool, thumbnails);
    DesignChoices saved;
    saved.videos = savedVideos;
    saved.thumbnails = savedThumbnails;
    const CliParse parse = parseBuildArguments(required() + switches, saved);
    // Without a request there is nothing to dereference below, so the test stops here and prints
    // whichever reason the parser gave.
    QVERIFY2(parse.request, qPrintable(parse.usageError + parse.pickerRefusal));
    QCOMPARE(parse.request->album.design.videos, videos);
    QCOMPARE(parse.request->album.design.thumbnails, thumbnails);
    // The choice must also reach the plan made from the album, not just the parsed request.
    QCOMPARE(planAlbum(parse.request->album).videos, videos);
}

// The usage lists first the switch a user reaches for, with what it does, then the one that
// undoes it; a switch and its opposite together are refused.
void TestCliRequest::helpNamesTheSwitchAwayFromTheBuiltInDesign_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("help");
    QTest::newRow("on by default") << "no-videos"
                                   << "videos"
                                   << "leaves the tree's videos out of the album";
    QTest::newRow("off by default") << "originals"
                                    << "no-originals"
                                    << "also copies the untouched photos into Originals";
}

void TestCliRequest::helpNamesTheSwitchAwayFromTheBuiltInDesign()
{
    QFETCH(QString, away);
    QFETCH(QString, back);
    QFETCH(QString, help);
    // Line breaks and indents collapse to single blanks, so the help can be wrapped anywhere and
    // still match.
    const QString usage = cliUsage().simplified();
    const QString awayLine = "--" + away + " " + help;
    const QString backLine = "--" + back + " turns --" + away + " off, also when the saved defaults have it on";
    // A missing backLine gives index -1, which no found awayLine can be below, so the comparison
    // also fails when the second line is absent.
    QVERIFY2(usage.contains(awayLine) && usage.indexOf(awayLine) < usage.indexOf(backLine), qPrintable(usage));
    // The + binds before the <<, so this appends two arguments, such as "--no-videos" and
    // "--videos".
    const CliParse both = parseBuildArguments(required() << "--" + away << "--" + back, DesignChoices());
    QVERIFY(!both.request);
    QVERIFY2(both.usageError.contains("given together"), qPrintable(both.usageError));
}

void TestCliRequest::aMissingRequiredOptionIsNamed_data()
{
    QTest::addColumn<QString>("option");
    for (const char *option : {"--title", "--photos", "--save-as"})
        QTest::newRow(option) << option;
}

// Left out, a required option is a mistake in the command (exit 2) that names it; given
// empty, it is refused as the window refuses an empty box.
void TestCliRequest::aMissingRequiredOptionIsNamed()
{
    QFETCH(QString, option);
    QStringList arguments = required();
    // Takes out the option with its value: "--photos" is at index 2, so 2 and 3 go and the other
    // two pairs stay whole.
    arguments.remove(arguments.indexOf(option), 2);
    const CliParse parse = parseBuildArguments(arguments, DesignChoices());
    QVERIFY(!parse.request);
    QCOMPARE(parse.usageError, option + " is missing: every build needs it.");
}

QTEST_GUILESS_MAIN(TestCliRequest)
#include "test_cli_request.moc"
