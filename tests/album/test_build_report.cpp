#include "album/host/build_report.h"

#include <QtTest>

using namespace lumifolio;

class TestBuildReport : public QObject {
    Q_OBJECT
private slots:
    void countsReadAsTheySay_data();
    void countsReadAsTheySay();
};

void TestBuildReport::countsReadAsTheySay_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 left out") << "leftOut" << 1
                                << "1 photo or folder was left out: its name is not valid UTF-8 text. "
                                   "Rename it to take it in:";
    QTest::newRow("1 skipped") << "skipped" << 1 << "1 file was not included: only .jpg photos are.";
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
    const QString said = completionMessage("/album", report) + "\n\n"
        + undecodablePhotosText(report.undecodable, report.damaged, report.unsized);
    QVERIFY2(said.contains(text), qPrintable(said));
    if (!part.startsWith("stale") && part != "skipped")
        QVERIFY2(said.contains(text + "\n/photos/1.jpg"), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestBuildReport)
#include "test_build_report.moc"
