/*
 * Polls a condition between short runs of a local event loop, at most 10 ms each, checking it once
 * even when the timeout is zero.
 */
#include "support/wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace lumifolio {

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0)
            return false;
        QEventLoop loop;
        QTimer::singleShot(qMin<qint64>(left, 10), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace lumifolio
