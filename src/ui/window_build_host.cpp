#include "ui/window_build_host.h"

#include "album/build/album_build.h"
#include "album/host/build_report.h"
#include "dialogs/dialogs.h"
#include "ui/main_window.h"

#include <QCoreApplication>

namespace lumifolio {

WindowBuildHost::WindowBuildHost(MainWindow &window) : window_(window)
{
    cancelClicked_ = QObject::connect(&window_, &MainWindow::cancelRequested, [this] { cancelRequested_ = true; });
}

WindowBuildHost::~WindowBuildHost()
{
    QObject::disconnect(cancelClicked_);
    window_.setBuildRunning(false);
}

void WindowBuildHost::warn(const QString &message)
{
    lumifolio::warn(window_.dialogs(), &window_, message);
}

void WindowBuildHost::moveFocus(FormField field)
{
    window_.focusField(field);
}

bool WindowBuildHost::ask(const QString &message)
{
    return askYesNo(window_.dialogs(), &window_, message);
}

void WindowBuildHost::inform(const QString &message)
{
    window_.dialogs().message(&window_, {ApplicationTitle, message, MessageIcon::Information, MessageButtons::Ok});
}

void WindowBuildHost::fail(const QString &message)
{
    warn(message);
}

void WindowBuildHost::setProgressVisible(bool visible)
{
    if (visible)
        window_.setBuildRunning(true);
    window_.setProgressShown(visible);
    sincePaint_.invalidate();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowBuildHost::progress(const BuildProgress &progress)
{
    timeLeft_.progressMet(progress);
    // Painting for every photo would cost more than the photo itself: 25 times a second is
    // plenty, and where each step begins and ends is always shown.
    if (sincePaint_.isValid() && sincePaint_.elapsed() < 40 && !startsOrEndsStep(progress))
        return;
    sincePaint_.start();
    window_.showProgress(progress, timeLeft_.text());
    // User input too: a click on Cancel or Esc has to reach the button while the build runs.
    QCoreApplication::processEvents();
}

bool WindowBuildHost::removeStale(int count)
{
    return ask(
        staleFilesKeptText(count)
        + countedText(count, QCoreApplication::translate("lumifolio::WindowBuildHost", "\nDo you want to remove it?"),
                      QCoreApplication::translate("lumifolio::WindowBuildHost", "\nDo you want to remove them?")));
}

void WindowBuildHost::albumCreated()
{
    window_.setEditingAvailable(true);
}

} // namespace lumifolio
