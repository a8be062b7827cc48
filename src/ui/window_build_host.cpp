#include "ui/window_build_host.h"

#include "album/host/build_report.h"
#include "dialogs/dialogs.h"
#include "ui/main_window.h"

#include <QMetaObject>
#include <QThread>

#include <memory>
#include <mutex>
#include <utility>

namespace lumifolio {

WindowBuildHost::WindowBuildHost(MainWindow &window) : window_(window)
{}

// The build waits for the call to have run, or for the window to be going: then the call
// never runs (it would run after stopForClosing(), on the window's thread, and finds closing_
// set), so what it writes on the build's stack is not touched once the build has moved on.
// A call still posted when the host goes is dropped with it.
template <typename Call> void WindowBuildHost::onWindow(Call &&call)
{
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    const auto ran = std::make_shared<bool>(false); // guarded by waitLock_
    QMetaObject::invokeMethod(
        this,
        [this, ran, call = std::forward<Call>(call)]() mutable {
            if (!closing_)
                call();
            const std::lock_guard lock(waitLock_);
            *ran = true;
            answered_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(waitLock_);
    answered_.wait(lock, [&] { return *ran || closing_; });
}

void WindowBuildHost::stopForClosing()
{
    {
        const std::lock_guard lock(waitLock_);
        closing_ = true;
    }
    cancelRequested_ = true;
    answered_.notify_all();
}

void WindowBuildHost::warn(const QString &message)
{
    if (!closing_)
        onWindow([&] { lumifolio::warn(window_.dialogs(), &window_, message); });
}

void WindowBuildHost::moveFocus(FormField field)
{
    focus_ = field;
}

bool WindowBuildHost::ask(const QString &message)
{
    bool yes = false;
    if (!closing_)
        onWindow([&] { yes = askYesNo(window_.dialogs(), &window_, message); });
    return yes;
}

void WindowBuildHost::inform(const QString &message)
{
    if (!closing_)
        onWindow([&] {
            window_.dialogs().message(&window_,
                                      {ApplicationTitle, message, MessageIcon::Information, MessageButtons::Ok});
        });
}

void WindowBuildHost::fail(const QString &message)
{
    warn(message);
}

void WindowBuildHost::setProgressVisible(bool visible)
{
    sinceOffered_.invalidate();
    onWindow([&] {
        progressShown_ = visible;
        window_.setProgressShown(visible);
    });
}

void WindowBuildHost::progress(const BuildProgress &progress)
{
    timeLeft_.progressMet(progress);
    // Showing every photo would cost more than the photo itself: 25 times a second is plenty,
    // and where each step begins and ends is always offered.
    if (sinceOffered_.isValid() && sinceOffered_.elapsed() < 40 && !startsOrEndsStep(progress))
        return;
    sinceOffered_.start();
    const QMutexLocker locker(&latestLock_);
    latest_ = progress;
    latestTimeLeft_ = timeLeft_.text();
    if (std::exchange(offerWaiting_, true))
        return; // the offer waiting shows this one
    QMetaObject::invokeMethod(this, &WindowBuildHost::showLatestProgress, Qt::QueuedConnection);
}

void WindowBuildHost::showLatestProgress()
{
    BuildProgress progress;
    QString timeLeft;
    {
        const QMutexLocker locker(&latestLock_);
        progress = latest_;
        timeLeft = latestTimeLeft_;
        offerWaiting_ = false;
    }
    if (progressShown_)
        window_.showProgress(progress, timeLeft);
}

bool WindowBuildHost::removeStale(int count)
{
    return ask(staleFilesKeptText(count)
               + countedText(count, tr("\nDo you want to remove it?"), tr("\nDo you want to remove them?")));
}

void WindowBuildHost::albumCreated()
{
    onWindow([&] { window_.setEditingAvailable(true); });
}

} // namespace lumifolio
