#include "album/rebuild/work_in_order.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace lumifolio;

class TestWorkInOrder : public QObject {
    Q_OBJECT
private slots:
    void resultsComeInTheOrderStarted();
    void aFailureInSequenceStopsThePiecesAfterIt_data();
    void aFailureInSequenceStopsThePiecesAfterIt();
    void aWaitHearsAStop();
    void aStopIsHeardThoughOtherWorkKeepsEnding();
    void piecesNotBegunAreNotRunOnceTheWorkGoes();
};

void TestWorkInOrder::resultsComeInTheOrderStarted()
{
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    WorkInOrder<int> work(pool);
    for (int i = 0; i < 4; ++i) {
        work.start([i] {
            QThread::msleep(i == 0 ? 50 : 0); // the first is done last
            return i;
        });
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(work.takeOldest(), i);
    QVERIFY(work.isEmpty());
}

void TestWorkInOrder::aFailureInSequenceStopsThePiecesAfterIt_data()
{
    QTest::addColumn<int>("failing");
    // QtConcurrent keeps what the first throws wrapped, what a continuation throws as it is.
    QTest::newRow("the first") << 0;
    QTest::newRow("one chained to another") << 1;
}

// The failure comes out as the piece threw it, whether it ran or only failed with the one before.
void TestWorkInOrder::aFailureInSequenceStopsThePiecesAfterIt()
{
    QFETCH(int, failing);
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    std::atomic<int> ran{0};
    WorkInOrder<void> work(pool, {}, WorkInOrder<void>::InSequence);
    for (int i = 0; i < 3; ++i) {
        work.start([&ran, fails = i == failing] {
            ++ran;
            if (fails)
                throw BuildFailure{"no room"};
        });
    }
    for (int i = 0; i < 3; ++i) {
        try {
            work.takeOldest();
            QVERIFY(i < failing);
        } catch (const BuildFailure &failure) {
            QVERIFY(i >= failing);
            QCOMPARE(failure.message, "no room");
        }
    }
    QCOMPARE(ran.load(), failing + 1);
}

void TestWorkInOrder::aWaitHearsAStop()
{
    QThreadPool pool;
    QSemaphore go;
    std::atomic<bool> pieceEnded{false};
    {
        WorkInOrder<void> work(pool, [] { return true; });
        work.start([&go, &pieceEnded] {
            go.acquire();
            pieceEnded = true;
        });
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(BuildCancelled, work.takeOldest());
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        go.release(); // the piece under way is waited for when the work goes
    }
    // The pool's thread may still be on its way back to the pool; the piece itself is over.
    QVERIFY(pieceEnded);
}

// Pieces ending elsewhere wake the wait far more often than it would run out by itself.
void TestWorkInOrder::aStopIsHeardThoughOtherWorkKeepsEnding()
{
    WorkDone done;
    std::atomic<bool> waiting{true};
    std::thread ending([&] {
        while (waiting) {
            done.notify();
            QThread::msleep(5);
        }
    });
    const auto joined = qScopeGuard([&] {
        waiting = false;
        ending.join();
    });
    QElapsedTimer timer;
    timer.start();
    // Done after two seconds, so that a wait that never asks fails rather than hangs.
    const auto late = [&timer] { return timer.elapsed() > 2000; };
    QVERIFY_THROWS_EXCEPTION(BuildCancelled, done.waitUntil(late, [] { return true; }));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

void TestWorkInOrder::piecesNotBegunAreNotRunOnceTheWorkGoes()
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore go;
    std::atomic<bool> laterRan{false};
    std::thread releaser;
    {
        WorkInOrder<void> work(pool);
        work.start([&go] { go.acquire(); });
        work.start([&laterRan] { laterRan = true; });
        // The first piece ends only once the work is going.
        releaser = std::thread([&go] {
            QThread::msleep(100);
            go.release();
        });
    }
    releaser.join();
    QVERIFY(!laterRan);
}

QTEST_GUILESS_MAIN(TestWorkInOrder)
#include "test_work_in_order.moc"
