// lumifolio-bench-copies: times the scaled copies of the given photos as a build with
// --photo-size 2048 --thumbnails makes them (one decode per photo for a 2048 copy and the two
// thumbnails, one photo per core), with nothing else of a build around them: the stage alone,
// for photos the command line does not take yet.
//
// Usage: lumifolio-bench-copies OUT_FOLDER ROUNDS PHOTO...
// Prints the time of every round and their median; see bench/README.md. WEB_QUALITY=N makes
// the 2048 copies at JPEG quality N instead of 92 (web_copies.sh's QUALITIES).

#include "album/media/scaled_copies.h"
#include "album/host/build_host.h"
#include "album/media/thumbnail_size.h"
#include "album/rebuild/build_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace lumifolio;

class QuietHost : public BuildHost {
public:
    void warn(const QString &) override {}
    void moveFocus(FormField) override {}
    bool ask(const QString &) override { return true; }
    void inform(const QString &) override {}
    void fail(const QString &) override {}
    void setProgressVisible(bool) override {}
    void progress(const BuildProgress &) override {}
};

QVector<ScaledJob> jobsFor(const QStringList &photos, const QString &out)
{
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("WEB_QUALITY", &given);
    const int webQuality = given ? asked : 92;
    QVector<ScaledJob> jobs;
    for (int i = 0; i < photos.size(); ++i) {
        const QString name = QStringLiteral("/%1.jpg").arg(i);
        jobs.append({photos[i],
                     {{out + "/Photos" + name, {CopyFit::LongEdge, 2048}, webQuality},
                      {out + "/Thumbnails/2x" + name, {CopyFit::Height, ThumbnailHeight2x}},
                      {out + "/Thumbnails" + name, {CopyFit::Height, ThumbnailHeight1x}}}});
    }
    return jobs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "Usage: lumifolio-bench-copies OUT_FOLDER ROUNDS PHOTO...\n");
        return 2;
    }
    const QString out = QFileInfo(arguments[1]).absoluteFilePath();
    const int rounds = std::max(1, arguments[2].toInt());
    const QVector<ScaledJob> jobs = jobsFor(arguments.mid(3), out);
    std::vector<double> times;
    for (int round = 1; round <= rounds; ++round) {
        QDir(out).removeRecursively();
        QDir().mkpath(out + "/Photos");
        QDir().mkpath(out + "/Thumbnails/2x");
        const BuildContext outsideBuild;
        QuietHost host;
        QElapsedTimer timer;
        timer.start();
        const ScaledCopiesDone done = makeScaledCopies(outsideBuild, jobs, BuildStep::WebCopies, host);
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        std::printf("round %d: %.3f s (%lld undecodable)\n", round, times.back(),
                    static_cast<long long>(done.undecodable.size()));
    }
    std::sort(times.begin(), times.end());
    std::printf("median: %.3f s\n", times[times.size() / 2]);
    return 0;
}
