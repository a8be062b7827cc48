#include "album/host/build_progress.h"

#include <QtTest>

using namespace lumifolio;

class TestBuildProgress : public QObject {
    Q_OBJECT
private slots:
    void stageInWords_data();
    void stageInWords();
    void readingCountNeverGoesBack();
};

Q_DECLARE_METATYPE(lumifolio::BuildStep)

void TestBuildProgress::stageInWords_data()
{
    QTest::addColumn<BuildStep>("step");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    // The survey does not know the total yet; the three walks after it go on from its quarter.
    QTest::newRow("survey") << BuildStep::Survey << 700 << 0 << "Reading the photos";
    QTest::newRow("first walk begins") << BuildStep::Pass1 << 1 << 3000 << "Reading the photos 750 of 3000";
    QTest::newRow("second walk halfway") << BuildStep::Pass2 << 1500 << 3000 << "Reading the photos 1875 of 3000";
    QTest::newRow("third walk ends") << BuildStep::Pass3 << 3000 << 3000 << "Reading the photos 3000 of 3000";
    QTest::newRow("thumbnails") << BuildStep::Thumbnails << 12 << 2999 << "Making thumbnails 12 of 2999";
    QTest::newRow("last walk") << BuildStep::Pass4 << 120 << 3000 << "Copying photos 120 of 3000";
    QTest::newRow("section pages") << BuildStep::SectionPages << 24 << 24 << "Writing pages 24 of 24";
}

void TestBuildProgress::stageInWords()
{
    QFETCH(BuildStep, step);
    QFETCH(int, number);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(stageText({step, QStringLiteral("/photos/a.jpg"), number, total}), text);
}

// The reading of the tree is one stage: its count runs once from the survey's end to the photo
// count, over walks that each count from 1 again.
void TestBuildProgress::readingCountNeverGoesBack()
{
    constexpr int Photos = 7;
    int last = 0;
    for (const BuildStep step : {BuildStep::Pass1, BuildStep::Pass2, BuildStep::Pass3}) {
        for (int k = 1; k <= Photos; ++k) {
            const StageCount count = stageCountOf({step, QString(), k, Photos});
            QVERIFY(count.done >= last && count.total == Photos);
            last = count.done;
        }
    }
    QCOMPARE(last, Photos);
}

QTEST_GUILESS_MAIN(TestBuildProgress)
#include "test_build_progress.moc"
