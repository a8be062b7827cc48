#include "album/build/time_left.h"

#include <QtTest>

#include <numeric>

using namespace lumifolio;

class TestTimeLeft : public QObject {
    Q_OBJECT
private slots:
    void estimateDuringABuild_data();
    void estimateDuringABuild();
    void wording_data();
    void wording();
    void theThumbnailStageIsWeighedWhenThereIsOne();
    void oneEstimateForTheWholeBuild_data();
    void oneEstimateForTheWholeBuild();
};

namespace {

// The scan and the stages over every photo, each taking exactly what its weight says, at
// 20 ms per unit of weight and photo: 20 s for the photo stage over 1,000 photos.
const QList<BuildStep> Steps = {BuildStep::ScanTree, BuildStep::WriteSectionPages, BuildStep::CopyPhotos};
const QList<qint64> OnPlan = {2600, 2000, 20000};

// Meets photo `photo` of `total` of the step, at `now`; the scan reports no total.
void meet(TimeLeft &timeLeft, BuildStep step, int photo, int total)
{
    timeLeft.progressMet({step, QString(), photo, step == BuildStep::ScanTree ? 0 : total});
}

// A build of `total` photos in which the steps before `stage` took the time given and the
// current one has met photo `photo` after `msInStage`; what the estimate says then.
// Photos of a step are met evenly over its time.
QString estimateAt(int total, const QList<qint64> &stageMs, int stage, int photo, qint64 msInStage,
                   bool thumbnails = false)
{
    qint64 now = 0;
    TimeLeft timeLeft([&now] { return now; });
    timeLeft.planSteps({thumbnails, false});
    for (int s = 0; s < stage; ++s) {
        const qint64 start = now;
        for (int k = 1; k <= total; ++k) {
            now = start + stageMs[s] * (k - 1) / total;
            meet(timeLeft, Steps[s], k, total);
        }
        now = start + stageMs[s];
    }
    const qint64 start = now;
    for (int k = 1; k <= photo; ++k) {
        now = start + msInStage * (k - 1) / std::max(photo - 1, 1);
        meet(timeLeft, Steps[stage], k, total);
    }
    return timeLeft.text();
}

} // namespace

void TestTimeLeft::estimateDuringABuild_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<qint64>>("stageMs");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("photo");
    QTest::addColumn<qint64>("msInStage");
    QTest::addColumn<QString>("expected");
    // Photo 501 met: 500 done in the stage.
    QTest::newRow("the scan, with no total yet") << 1000 << OnPlan << 0 << 900 << qint64(5000) << "";
    QTest::newRow("too early to tell") << 1000 << QList<qint64>{200, 60} << 2 << 501 << qint64(100) << "";
    QTest::newRow("section entries, on plan")
        << 1000 << OnPlan << 1 << 501 << qint64(1000) << "about 20 s left"; // 24,600 - 3,600 ms
    QTest::newRow("photo stage, on plan") << 1000 << OnPlan << 2 << 501 << qint64(10000) << "about 10 s left";
    QTest::newRow("photo stage just begun goes by the weights")
        << 1000 << OnPlan << 2 << 51 << qint64(1000) << "about 20 s left"; // 950 x 20 ms
    // Photos three times as large as the weights assume: the step's own pace counts.
    QTest::newRow("photo stage slower than planned")
        << 1000 << OnPlan << 2 << 501 << qint64(30000) << "about 30 s left";
    // A hundred times the plan: 1,000 units of weight left at 2 s each.
    QTest::newRow("a slow disk from the start")
        << 1000 << QList<qint64>{260000, 200000} << 2 << 1 << qint64(0) << "about 33 min left";
    QTest::newRow("last photo of the photo stage")
        << 1000 << OnPlan << 2 << 1000 << qint64(19980) << "a few seconds left";
    // Photo 1 of 1 in every step.
    QTest::newRow("a single photo") << 1 << OnPlan << 2 << 1 << qint64(0) << "about 20 s left";
}

void TestTimeLeft::estimateDuringABuild()
{
    QFETCH(int, total);
    QFETCH(QList<qint64>, stageMs);
    QFETCH(int, stage);
    QFETCH(int, photo);
    QFETCH(qint64, msInStage);
    QFETCH(QString, expected);
    QCOMPARE(estimateAt(total, stageMs, stage, photo, msInStage), expected);
}

// The section entries on plan, as in "section entries, on plan" (21 s left): the thumbnails to
// come add their 10 units a photo, 200 s.
void TestTimeLeft::theThumbnailStageIsWeighedWhenThereIsOne()
{
    QCOMPARE(estimateAt(1000, OnPlan, 1, 501, 1000, true), QString("about 4 min left"));
}

void TestTimeLeft::oneEstimateForTheWholeBuild_data()
{
    QTest::addColumn<bool>("thumbnails");
    QTest::newRow("without thumbnails") << false;
    QTest::newRow("with thumbnails") << true;
}

// A build that goes exactly as the weights say: from the moment it shows, the estimate is the
// time the whole build has left, at the first and last photo of every step as in between, and
// it never goes blank again.
void TestTimeLeft::oneEstimateForTheWholeBuild()
{
    QFETCH(bool, thumbnails);
    constexpr int Photos = 100;
    QList<BuildStep> steps = Steps;
    QList<qint64> stepMs = OnPlan;
    if (thumbnails) {
        steps.insert(2, BuildStep::Thumbnails);
        stepMs.insert(2, 200000); // 10 units a photo
    }
    const qint64 whole = std::accumulate(stepMs.begin(), stepMs.end(), qint64(0));
    qint64 now = 0;
    TimeLeft timeLeft([&now] { return now; });
    timeLeft.planSteps({thumbnails, false});
    bool shown = false;
    for (qsizetype s = 0; s < steps.size(); ++s) {
        const qint64 start = now;
        for (int k = 1; k <= Photos; ++k) {
            now = start + stepMs[s] * (k - 1) / Photos;
            meet(timeLeft, steps[s], k, Photos);
            const qint64 left = timeLeft.millisecondsLeft();
            QVERIFY2(!shown || left >= 0, qPrintable(QString("step %1, photo %2").arg(s).arg(k)));
            shown = left >= 0;
            if (shown)
                QVERIFY2(
                    qAbs(left - (whole - now)) <= (whole - now) / 50 + 50,
                    qPrintable(QString("step %1, photo %2: %3 ms, not %4").arg(s).arg(k).arg(left).arg(whole - now)));
        }
        now = start + stepMs[s];
    }
    QVERIFY(shown);
    // Closing the section pages at the end.
    timeLeft.progressMet({BuildStep::CloseSectionPages, QString(), 4, 4});
    QCOMPARE(timeLeft.text(), QString("a few seconds left"));
}

void TestTimeLeft::wording_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("seconds") << qint64(4400) << "a few seconds left";
    QTest::newRow("under ten seconds") << qint64(6000) << "about 10 s left";
    QTest::newRow("tens of seconds") << qint64(44000) << "about 40 s left";
    QTest::newRow("nearly a minute") << qint64(56000) << "about 1 min left";
    QTest::newRow("minutes, rounded") << qint64(150000) << "about 3 min left";
    QTest::newRow("an hour") << qint64(3590000) << "about 1 h left";
    QTest::newRow("hours to five minutes") << qint64(5000000) << "about 1 h 25 min left";
}

void TestTimeLeft::wording()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(TimeLeft::describe(ms), text);
}

QTEST_GUILESS_MAIN(TestTimeLeft)
#include "test_time_left.moc"
