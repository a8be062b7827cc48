/*
 * Builds the completion message twice for each row, first without location counts and then with
 * them, and requires the second to be the first plus the notice. The rows give the language, the
 * two counts and the exact sentence, in English and German. English comes from the translations
 * installed once at the start; for another language the test loads a translator for the length of
 * the row.
 */
#include "album/host/build_report.h"
#include "app/program_translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using namespace lumifolio;

// The message at the end of a build, which the window and the command line both show.
class TestCompletionMessage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void locationNoticeComesLast_data();
    void locationNoticeComesLast();
};

void TestCompletionMessage::initTestCase()
{
    // As the programs do: in English here, which takes its plural forms from a translation too.
    installTranslations(QCoreApplication::applicationDirPath());
}

// The rows go through the pairs of counts that change the grammar: both kinds, one of each, a
// single photo or video, several of one kind, and none. A kind with count 0 is not named at all.
void TestCompletionMessage::locationNoticeComesLast_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("videos");
    QTest::addColumn<QString>("notice"); // empty: nothing added
    const QString en = "; choose a Photo Size to leave it out.";
    const QString de = "; wählen Sie eine Fotogröße, um ihn wegzulassen.";
    QTest::newRow("photos and videos") << "en" << 12 << 3
                                       << "12 photos and 3 videos in this album carry the place they were taken" + en;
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

void TestCompletionMessage::locationNoticeComesLast()
{
    QFETCH(QString, language);
    QFETCH(int, photos);
    QFETCH(int, videos);
    QFETCH(QString, notice);
    QTranslator translation;
    // A translator installed later is asked before the earlier ones, so German wins over the
    // English set up by initTestCase.
    if (language != "en") {
        QVERIFY(translation.load(QCoreApplication::applicationDirPath() + "/translations/lumifolio_" + language));
        QVERIFY(QCoreApplication::installTranslator(&translation));
    }
    BuildReport report;
    report.staleKept = 2;
    // Taken before the location counts are set, as the text that must come back unchanged at the
    // start of the longer message.
    const QString today = completionMessage("/home/ann/Trip", report);
    report.photosWithLocation = photos;
    report.videosWithLocation = videos;
    QCOMPARE(locationNoticeText(photos, videos), notice);
    // For 1 photo and 0 videos this is the earlier text, a blank line and the sentence with "1
    // photo"; for 0 and 0 it is the earlier text alone.
    QCOMPARE(completionMessage("/home/ann/Trip", report), notice.isEmpty() ? today : today + "\n\n" + notice);
    QCoreApplication::removeTranslator(&translation);
}

QTEST_GUILESS_MAIN(TestCompletionMessage)
#include "test_completion_message.moc"
