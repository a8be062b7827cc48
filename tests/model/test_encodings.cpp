/*
 * Checks the conversions between stored design values and the text used for pages: colours, font
 * families and paths, then how planAlbum combines them. The table-driven tests get their rows from
 * the slot with the same name plus "_data". Everything here works on plain values, so the tests
 * run without an application object.
 */
#include "model/album_plan.h"
#include "model/album_request.h"
#include "model/design_choices.h"
#include "model/font_style.h"
#include "model/html_colour.h"
#include "model/path_names.h"

#include <QtTest>

using namespace lumifolio;

class TestEncodings : public QObject {
    Q_OBJECT
private slots:
    void htmlColour_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("html");
        // Red sits in the lowest byte and blue in the highest, so C0 80 00 comes out reversed as
        // 00 80 C0.
        QTest::newRow("section background") << 0xC08000u << "#0080C0";
        QTest::newRow("pure red") << 0x0000FFu << "#FF0000";
        QTest::newRow("zero") << 0u << "#000000";
        // Small values keep their leading zeros: only the red byte is 0A, yet all six digits are
        // written.
        QTest::newRow("short hex") << 0x00000Au << "#0A0000";
        QTest::newRow("white") << 0xFFFFFFu << "#FFFFFF";
        QTest::newRow("mixed") << 0x123456u << "#563412";
    }
    void htmlColour()
    {
        QFETCH(quint32, stored);
        QFETCH(QString, html);
        QCOMPARE(toHtmlColour(stored), html);
        // The same row is read backwards, so each pair must survive both directions.
        QCOMPARE(fromHtmlColour(html), std::optional<quint32>(stored));
    }

    void typedColoursThatAreNotColours()
    {
        // In turn: nothing, five digits, no "#", a letter outside the hex range, and seven digits.
        for (const char *text : {"", "#12345", "123456", "#12345G", "#1234567"})
            QVERIFY2(!fromHtmlColour(text), text);
        // Lower-case digits are accepted on input, though toHtmlColour writes capitals.
        QCOMPARE(fromHtmlColour("#0080c0"), std::optional<quint32>(0xC08000));
    }

    void fontStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("family");
        const QString sans = "Verdana, Arial, Helvetica, sans-serif";
        QTest::newRow("serif") << "Serif"
                               << R"(Georgia, "Times New Roman", Times, serif)";
        QTest::newRow("sans") << "Sans-serif" << sans;
        QTest::newRow("nothing selected") << "" << sans;
        // Names match exactly; an unmatched one falls back to the sans-serif list, just as an
        // empty one does.
        QTest::newRow("letter case counts") << "serif" << sans;
    }
    void fontStyle()
    {
        QFETCH(QString, style);
        QFETCH(QString, family);
        QCOMPARE(fontFamilyFor(style), family);
    }

    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("nested") << "/albums/trip/album.htm"
                                << "album.htm"
                                << "/albums/trip";
        // The folder of a root-level file is empty rather than "/", the same result as for a path
        // with no separator.
        QTest::newRow("at the root") << "/album.htm"
                                     << "album.htm"
                                     << "";
        QTest::newRow("no separator") << "paper.gif"
                                      << "paper.gif"
                                      << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void pathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(nameAfterLastSeparator(path), name);
        QCOMPARE(folderBeforeLastSeparator(path), folder);
    }

    void pathInFolderAddsOneSeparator()
    {
        // The root already ends in a separator, so a second one must not be added.
        QCOMPARE(pathInFolder("/", "a.jpg"), QString("/a.jpg"));
        QCOMPARE(pathInFolder("/photos", "a.jpg"), QString("/photos/a.jpg"));
    }

    void designValuesTakenIntoThePlan()
    {
        AlbumRequest request;
        DesignChoices &design = request.design;
        // Only the image and font are set here; the colours compared below come from the defaults
        // of DesignChoices.
        design.backImage = "/usr/share/lumifolio/Themes/paper.gif";
        design.fontStyle = "Serif";
        AlbumPlan settings = planAlbum(request);
        QCOMPARE(settings.backImageName, QString("paper.gif"));
        QCOMPARE(settings.backColour, QString("#FFFFFF"));
        QCOMPARE(settings.titleForeground, QString("#000000"));
        QCOMPARE(settings.sectionForeground, QString("#FFFFFF"));
        QCOMPARE(settings.sectionBackground, QString("#0080C0"));
        QCOMPARE(settings.linkColour, QString("#FF0000"));
        QCOMPARE(settings.contentForeground, QString("#000080"));
        QCOMPARE(settings.contentBackground, QString("#E0E0E0"));
        QVERIFY(settings.fontFamily.startsWith("Georgia"));

        // design refers into request, so clearing the image here changes what the next planAlbum
        // call receives. Both the path and the name must then be empty.
        design.backImage.clear();
        settings = planAlbum(request);
        QVERIFY(settings.backImagePath.isEmpty() && settings.backImageName.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestEncodings)
#include "test_encodings.moc"
