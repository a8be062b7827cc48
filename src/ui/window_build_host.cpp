#include "ui/window_build_host.h"

#include "album/album_build.h"
#include "album/build_report.h"
#include "dialogs/dialogs.h"
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace lumifolio {

WindowBuildHost::WindowBuildHost(MainWindow &window) : window_(window)
{
    // Disabled at once, so that the user sees the click was taken while the file being
    // written is finished.
    cancelClicked_ = QObject::connect(window_.btnCancel, &QPushButton::clicked, [this] {
        cancelRequested_ = true;
        window_.btnCancel->setEnabled(false);
    });
}

WindowBuildHost::~WindowBuildHost()
{
    QObject::disconnect(cancelClicked_);
}

void WindowBuildHost::warn(const QString &message)
{
    window_.dialogs().message(&window_, {ApplicationTitle, message, MessageIcon::Warning, MessageButtons::Ok});
}

void WindowBuildHost::moveFocus(FormField field)
{
    QLineEdit *box = field == FormField::AlbumName ? window_.txtAlbumName
        : field == FormField::ImagesFolder         ? window_.txtImagesFolder
                                                   : window_.txtDestPath;
    box->setFocus(Qt::OtherFocusReason);
}

bool WindowBuildHost::ask(const QString &message)
{
    return window_.dialogs().message(&window_,
                                     {ApplicationTitle, message, MessageIcon::Information, MessageButtons::YesNo})
        == MessageAnswer::Yes;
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
    window_.setCommandsEnabled(!visible);
    window_.progressRow->setVisible(visible);
    window_.btnCancel->setEnabled(true);
    if (!visible) {
        window_.txtProcessing->clear();
        window_.progressBar->reset();
        window_.lblTimeLeft->clear();
    }
    sincePaint_.invalidate();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowBuildHost::progress(const QString &line, int photoNumber, int photoTotal)
{
    timeLeft_.photoMet(photoNumber, photoTotal);
    // Painting for every photo would cost more than the photo itself: 25 times a second is plenty.
    if (sincePaint_.isValid() && sincePaint_.elapsed() < 40 && photoNumber != photoTotal)
        return;
    sincePaint_.start();
    window_.txtProcessing->setText(line);
    window_.progressBar->setRange(0, photoTotal); // 0 to 0 shows a busy bar while the total is unknown
    window_.progressBar->setValue(photoNumber);
    window_.lblTimeLeft->setText(timeLeft_.text());
    // User input too: a click on Cancel or Esc has to reach the button while the build runs.
    QCoreApplication::processEvents();
}

bool WindowBuildHost::removeStale(int count)
{
    return ask(StaleFilesKeptText(count) + QStringLiteral("\nDo you want to remove them?"));
}

void WindowBuildHost::albumCreated()
{
    window_.setEditingAvailable(true);
}

} // namespace lumifolio
