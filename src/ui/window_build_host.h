#pragma once

#include "album/build/time_left.h"
#include "album/host/build_host.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace lumifolio {

class MainWindow;

// A build run from the main window on a worker thread. The build calls this host there; the
// host carries each call over to the window's thread: messages and questions wait there for
// the user's answer, the stage with its count, the photo, a bar and the time left are shown
// without holding the build up. Cancel and Esc reach the build through cancelled().
class WindowBuildHost : public QObject, public BuildHost {
    Q_OBJECT
public:
    explicit WindowBuildHost(MainWindow &window);

    // Called by the build, on its thread.
    void warn(const QString &message) override;
    void moveFocus(FormField field) override;
    bool ask(const QString &message) override;
    void inform(const QString &message) override;
    void fail(const QString &message) override;
    void setProgressVisible(bool visible) override;
    void progress(const BuildProgress &progress) override;
    void stepsPlanned(const OptionalSteps &steps) override { timeLeft_.planSteps(steps); }
    void albumCreated() override;
    bool removeStale(int count) override;
    bool cancelled() override { return cancelRequested_.load(std::memory_order_relaxed); }

    // On the window's thread.
    void cancel() { cancelRequested_ = true; }
    // The window is going: the build stops, and nothing more is asked or told.
    void stopForClosing();
    // The box a refusal named: the form is disabled while the build runs, so the window
    // moves the focus once the build is over. Read only after the build has ended.
    std::optional<FormField> focusAfterBuild() const { return focus_; }

private:
    // Runs the call on the window's thread and waits for it there.
    template <typename Call> void onWindow(Call &&call);
    void showLatestProgress();

    MainWindow &window_;
    std::atomic_bool cancelRequested_{false};
    std::atomic_bool closing_{false};
    // What the build waits on while a call runs on the window's thread.
    std::mutex waitLock_;
    std::condition_variable answered_;
    std::optional<FormField> focus_; // written by the build only

    // The build's side of the progress display: it counts the time left and offers the latest
    // progress to the window at most 25 times a second, with at most one offer waiting, so a
    // build of many small photos cannot flood the window's thread.
    QElapsedTimer sinceOffered_;
    TimeLeft timeLeft_;
    QMutex latestLock_;
    BuildProgress latest_;
    QString latestTimeLeft_;
    bool offerWaiting_ = false;
    // The window's side: whether the progress row is shown, so that a late offer cannot fill
    // the row after it was emptied.
    bool progressShown_ = false;
};

} // namespace lumifolio
