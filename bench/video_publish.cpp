// Publishes one video as a build would, for bench/video_convert.sh: until the build takes
// videos, the way to time the conversion from outside. Not a test.
//
// Usage: lumifolio-bench-video SOURCE TARGET_FOLDER TARGET_NAME [MAX_LONG_EDGE [STOP_AFTER_S]]
// With STOP_AFTER_S, the work is asked to stop after that many seconds, and the time it took
// to stop is written out.

#include "album/media/video_publish.h"
#include "album/media/video_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

using namespace lumifolio;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream err(stderr);
    if (arguments.size() < 4) {
        err << "usage: lumifolio-bench-video SOURCE TARGET_FOLDER TARGET_NAME [MAX_LONG_EDGE [STOP_AFTER_S]]\n";
        return 2;
    }
    QString reason;
    const std::optional<VideoFacts> facts = probeVideo(arguments[1], &reason);
    if (!facts) {
        err << arguments[1] << ": " << reason << "\n";
        return 1;
    }
    const int folder = ::open(QFile::encodeName(arguments[2]).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        err << arguments[2] << ": cannot open the folder\n";
        return 1;
    }
    VideoPublishing how;
    how.maxLongEdge = arguments.size() > 4 ? arguments[4].toInt() : 0;
    const qint64 stopAfterMs = arguments.size() > 5 ? qint64(arguments[5].toDouble() * 1000) : -1;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 askedToStopAt = -1;
    const PublishedVideo published =
        publishVideo(arguments[1], folder, QFile::encodeName(arguments[3]), *facts, how, [&](double) {
            if (stopAfterMs < 0 || sinceStart.elapsed() < stopAfterMs)
                return true;
            askedToStopAt = sinceStart.elapsed();
            return false;
        });
    ::close(folder);
    if (askedToStopAt >= 0)
        QTextStream(stdout) << "stopped " << (sinceStart.elapsed() - askedToStopAt) << " ms after it was asked\n";
    if (!published.ok) {
        err << arguments[1] << ": " << published.reason << "\n";
        return 1;
    }
    return 0;
}
