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
    // The scan does not know the total yet; the section entries go on from its half.
    QTest::newRow("scan") << BuildStep::ScanTree << 700 << 0 << "Reading the photos";
    QTest::newRow("entries begin") << BuildStep::WriteSectionPages << 1 << 3000 << "Reading the photos 1 of 3000";
    QTest::newRow("entries halfway") << BuildStep::WriteSectionPages << 1500 << 3000
                                     << "Reading the photos 1500 of 3000";
    QTest::newRow("entries end") << BuildStep::WriteSectionPages << 3000 << 3000 << "Reading the photos 3000 of 3000";
    QTest::newRow("thumbnails") << BuildStep::Thumbnails << 12 << 2999 << "Making thumbnails 12 of 2999";
    QTest::newRow("photos") << BuildStep::CopyPhotos << 120 << 3000 << "Copying photos 120 of 3000";
    QTest::newRow("section pages") << BuildStep::CloseSectionPages << 24 << 24 << "Writing pages 24 of 24";
}

void TestBuildProgress::stageInWords()
{
    QFETCH(BuildStep, step);
    QFETCH(int, number);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(stageText({step, QStringLiteral("/photos/a.jpg"), number, total}), text);
}

// The reading of the tree is one stage: the scan shows no count, and the entries' count runs
// once to the photo count, each with the photo it reads.
void TestBuildProgress::readingCountNeverGoesBack()
{
    constexpr int Photos = 7;
    int last = 0;
    for (const BuildStep step : {BuildStep::WriteSectionPages}) {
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
