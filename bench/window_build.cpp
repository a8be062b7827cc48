// lumifolio-bench-window: times Create Album as the window runs it, on its worker thread with
// the progress carried over to the window, against the engine called directly on the same
// thread as the command line calls it, on the same photo tree in the same run.
//
// Usage: lumifolio-bench-window PHOTOS WORK_FOLDER ROUNDS
// Prints the time of every round and the medians; see bench/README.md.

#include "album/build/album_build.h"
#include "album/host/build_host.h"
#include "dialogs/dialogs.h"
#include "settings/preferences.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace lumifolio;

// Yes to every question, OK to every message: the build is not held up by a reader. The
// pickers are answered with the folder and file set here, as a user would choose them.
class AnsweringDialogs : public SystemDialogs {
public:
    QString folder, file;

    MessageAnswer message(QWidget *, const MessageRequest &request) override
    {
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    std::optional<QString> chooseFolder(QWidget *, const QString &, const QString &) override { return folder; }
    std::optional<QString> chooseFile(QWidget *, const FileRequest &) override { return file; }
};

// The command line's part without its terminal: nothing shown, every question answered Yes.
class SilentHost : public BuildHost {
public:
    void warn(const QString &message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
    void moveFocus(FormField) override {}
    bool ask(const QString &) override { return true; }
    void inform(const QString &) override {}
    void fail(const QString &message) override { warn(message); }
    void setProgressVisible(bool) override {}
    void progress(const BuildProgress &) override {}
};

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

double direct(MainWindow &window, const QString &album)
{
    AlbumRequest request = window.currentRequest();
    request.homePagePath = album + QStringLiteral("/album.htm");
    request.fullBuild = true;
    SilentHost host;
    QElapsedTimer timer;
    timer.start();
    const BuildOutcome outcome = createAlbum({request, QCoreApplication::applicationDirPath()}, host).outcome;
    if (outcome != BuildOutcome::Completed)
        qFatal("the direct build did not complete");
    return seconds(timer);
}

double inWindow(MainWindow &window, AnsweringDialogs &dialogs, const QString &album)
{
    dialogs.file = album + QStringLiteral("/album.htm");
    window.findChild<QPushButton *>(QStringLiteral("homePageButton"))->click();
    QEventLoop untilEnded;
    QObject::connect(&window, &MainWindow::buildEnded, &untilEnded, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    window.findChild<QAction *>(QStringLiteral("createAlbumInFullAction"))->trigger();
    untilEnded.exec();
    if (!QFileInfo::exists(album + QStringLiteral("/autorun.inf")))
        qFatal("the window's build did not complete");
    return seconds(timer);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int rounds = arguments.size() == 4 ? arguments.at(3).toInt() : 0;
    if (rounds < 1) {
        std::fputs("usage: lumifolio-bench-window PHOTOS WORK_FOLDER ROUNDS\n", stderr);
        return 2;
    }
    const QString photos = QDir(arguments.at(1)).absolutePath(), work = QDir(arguments.at(2)).absolutePath();

    AnsweringDialogs dialogs;
    Preferences preferences(work + QStringLiteral("/preferences"));
    MainWindow window(dialogs, preferences, QCoreApplication::applicationDirPath());
    dialogs.folder = photos;
    window.findChild<QPushButton *>(QStringLiteral("photosFolderButton"))->click();
    window.findChild<QLineEdit *>(QStringLiteral("albumTitleEdit"))->setText(QStringLiteral("Bench"));
    window.show();

    QTextStream out(stdout);
    std::vector<double> directTimes, windowTimes;
    for (int round = 1; round <= rounds; ++round) {
        // Each into a folder of its own, alternating which goes first, so neither meets a warmer cache.
        const QString albums = work + QStringLiteral("/round-%1").arg(round);
        const QString first = albums + QStringLiteral("/first"), second = albums + QStringLiteral("/second");
        QDir().mkpath(first);
        QDir().mkpath(second);
        const bool windowFirst = round % 2 == 0;
        const double a = windowFirst ? inWindow(window, dialogs, first) : direct(window, first);
        const double b = windowFirst ? direct(window, second) : inWindow(window, dialogs, second);
        directTimes.push_back(windowFirst ? b : a);
        windowTimes.push_back(windowFirst ? a : b);
        out << QStringLiteral("round %1: direct %2 s   window %3 s\n")
                   .arg(round)
                   .arg(directTimes.back(), 8, 'f', 3)
                   .arg(windowTimes.back(), 8, 'f', 3);
        out.flush();
        QDir(albums).removeRecursively(); // untimed, so every round starts the same
    }
    const double directMedian = median(directTimes), windowMedian = median(windowTimes);
    out << QStringLiteral("median:  direct %1 s   window %2 s\n")
               .arg(directMedian, 8, 'f', 3)
               .arg(windowMedian, 8, 'f', 3);
    out << QStringLiteral("RESULT window/direct = %1\n").arg(windowMedian / directMedian, 0, 'f', 2);
    return 0;
}
