/*
 * Checks the wording of the report at the end of a build, as exact text and in two languages. One
 * test fills a single part of a BuildReport with a given count and looks for the expected sentence
 * in the joined completion and warning texts, so singular and plural forms are both read. The
 * other compares the completion message with and without location counts, which shows both the
 * notice and its place at the end. Both rest on the translations that initTestCase installs first;
 * a German row adds its own translator and takes it off again.
 */
#include "album/host/build_report.h"
#include "app/program_translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using namespace lumifolio;

class TestBuildReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void countsReadAsTheySay_data();
    void countsReadAsTheySay();
    void locationNoticeComesLast_data();
    void locationNoticeComesLast();
};

// Qt Test calls this once before the first test function, so the translations are in place before
// a sentence is made.
void TestBuildReport::initTestCase()
{
    // As the programs do: in English here, which takes its plural forms from a translation too.
    installTranslations(QCoreApplication::applicationDirPath());
}

// The part column is a key that countsReadAsTheySay turns into a field of the report. The rows
// with 2 pin the words that change with the count, often several in one sentence: "its name is"
// and "Rename it" become "their names are" and "Rename them".
void TestBuildReport::countsReadAsTheySay_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 left out") << "leftOut" << 1
                                << "1 photo or folder was left out: its name is not valid UTF-8 text. "
                                   "Rename it to take it in:";
    QTest::newRow("1 skipped") << "skipped" << 1 << "1 file was not included: only photos and videos are.";
    QTest::newRow("1 removed") << "staleRemoved" << 1
                               << "1 page or photo copy of a photo no longer in the Photos Folder was removed.";
    QTest::newRow("1 kept") << "staleKept" << 1
                            << "1 page or photo copy of a photo no longer in the Photos Folder is still in the album.";
    QTest::newRow("1 undecodable") << "undecodable" << 1
                                   << "1 photo could not be read as a picture, so it has no thumbnail: its thumbnail "
                                      "page shows the whole photo.";
    QTest::newRow("1 damaged") << "damaged" << 1
                               << "1 photo is damaged: only part of it could be read, and its thumbnail or "
                                  "web-sized copy shows that part.";
    QTest::newRow("1 unsized") << "unsized" << 1
                               << "1 photo could not be read as a picture, so the album has it as it is, not "
                                  "web-sized.";
    QTest::newRow("2 left out") << "leftOut" << 2
                                << "2 photos or folders were left out: their names are not valid UTF-8 text. "
                                   "Rename them to take them in:";
    QTest::newRow("2 undecodable") << "undecodable" << 2
                                   << "2 photos could not be read as pictures, so they have no thumbnail: their "
                                      "thumbnail pages show the whole photo.";
}

// The completion message and the warning about photos, with count files in one of their parts.
void TestBuildReport::countsReadAsTheySay()
{
    QFETCH(QString, part);
    QFETCH(int, count);
    QFETCH(QString, text);
    QStringList files;
    for (int n = 1; n <= count; ++n)
        files << QString("/photos/%1.jpg").arg(n);
    BuildReport report;
    // The last branch takes a key not named above it as damaged, so a row for a new part needs a
    // branch of its own here.
    if (part == "leftOut")
        report.leftOut = files;
    else if (part == "skipped")
        report.skipped = files;
    else if (part == "staleRemoved")
        report.staleRemoved = count;
    else if (part == "staleKept")
        report.staleKept = count;
    else if (part == "undecodable")
        report.undecodable = files;
    else if (part == "unsized")
        report.unsized = files;
    else
        report.damaged = files;
    // The sentence looked for may stand in either text, so both are joined and searched as one; a
    // failing row then prints all that was said.
    const QString said = completionMessage("/album", report) + "\n\n"
        + undecodablePhotosText(report.undecodable, report.damaged, report.unsized);
    QVERIFY2(said.contains(text), qPrintable(said));
    // The parts that list files must name the first one on the very next line after the sentence.
    // The stale parts are bare counts with no file to name, and for skipped files only the
    // sentence is checked.
    if (!part.startsWith("stale") && part != "skipped")
        QVERIFY2(said.contains(text + "\n/photos/1.jpg"), qPrintable(said));
}

void TestBuildReport::locationNoticeComesLast_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("videos");
    QTest::addColumn<QString>("notice"); // empty: nothing added
    const QString en = "; choose a Photo Size to leave it out.";
    const QString de = "; wählen Sie eine Fotogröße, um ihn wegzulassen.";
    QTest::newRow("photos and videos") << "en" << 12 << 3
                                       << "12 photos and 3 videos in this album carry the place they were taken" + en;
    // Two counts of 1 still make a plural, "carry the place they were taken", while a lone photo
    // or video "carries the place it was taken". The verb hangs on both counts together.
    QTest::newRow("one of each") << "en" << 1 << 1
                                 << "1 photo and 1 video in this album carry the place they were taken" + en;
    QTest::newRow("one photo") << "en" << 1 << 0 << "1 photo in this album carries the place it was taken" + en;
    QTest::newRow("photos only") << "en" << 5 << 0 << "5 photos in this album carry the place they were taken" + en;
    QTest::newRow("one video") << "en" << 0 << 1 << "1 video in this album carries the place it was taken" + en;
    QTest::newRow("videos only") << "en" << 0 << 4 << "4 videos in this album carry the place they were taken" + en;
    QTest::newRow("none") << "en" << 0 << 0 << "";
    QTest::newRow("German, photos and videos")
        << "de" << 12 << 3 << "12 Fotos und 3 Videos in diesem Album enthalten den Ort der Aufnahme" + de;
    QTest::newRow("German, one photo and one video")
        << "de" << 1 << 1 << "1 Foto und 1 Video in diesem Album enthalten den Ort der Aufnahme" + de;
    QTest::newRow("German, one photo") << "de" << 1 << 0 << "1 Foto in diesem Album enthält den Ort der Aufnahme" + de;
    QTest::newRow("German, videos only") << "de" << 0 << 2
                                         << "2 Videos in diesem Album enthalten den Ort der Aufnahme" + de;
    QTest::newRow("German, none") << "de" << 0 << 0 << "";
}

void TestBuildReport::locationNoticeComesLast()
{
    QFETCH(QString, language);
    QFETCH(int, photos);
    QFETCH(int, videos);
    QFETCH(QString, notice);
    QTranslator translation;
    // Qt asks the translator installed last first, so the German one goes before what initTestCase
    // installed. English rows need nothing more.
    if (language != "en") {
        QVERIFY(translation.load(QCoreApplication::applicationDirPath() + "/translations/lumifolio_" + language));
        QVERIFY(QCoreApplication::installTranslator(&translation));
    }
    BuildReport report;
    // Gives the message a remark of its own, so that the notice has something to come after.
    report.staleKept = 2;
    const QString today = completionMessage("/home/ann/Trip", report);
    report.photosWithLocation = photos;
    report.videosWithLocation = videos;
    QCOMPARE(locationNoticeText(photos, videos), notice);
    // Whole texts are compared, so the notice must follow everything else after one blank line and
    // change nothing before it. With both counts 0 the message must stay exactly as it was.
    QCOMPARE(completionMessage("/home/ann/Trip", report), notice.isEmpty() ? today : today + "\n\n" + notice);
    // The next row must not find German still installed. On an English row nothing was installed
    // and the call has no effect.
    QCoreApplication::removeTranslator(&translation);
}

QTEST_GUILESS_MAIN(TestBuildReport)
#include "test_build_report.moc"
