#include "dialogs/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <cmath>

namespace lumifolio {

namespace {

// A window that opens maximised is placed by the window manager when the user restores it,
// cascaded below the window that opened it: it can then reach past the bottom of the screen.
// Once it has been placed, it is moved back into the room the screen leaves.
class KeepRestoredInRoom : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && event->type() == QEvent::WindowStateChange
            && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized)
            && !(window->windowState() & Qt::WindowMaximized))
            QTimer::singleShot(0, window, [window] { moveIntoRoom(*window); });
        return false;
    }
};

} // namespace

void moveIntoRoom(QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    QPoint shift(0, 0);
    if (frame.right() > room.right())
        shift.rx() = room.right() - frame.right();
    if (frame.bottom() > room.bottom())
        shift.ry() = room.bottom() - frame.bottom();
    if (frame.left() + shift.x() < room.left())
        shift.rx() = room.left() - frame.left();
    if (frame.top() + shift.y() < room.top())
        shift.ry() = room.top() - frame.top();
    if (!shift.isNull())
        window.move(window.pos() + shift);
}

void fitToScreen(QWidget &window, const QSize &designSize, ScreenFit fit)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(designSize);
        if (fit == ScreenFit::Maximised)
            window.setWindowState(Qt::WindowMaximized);
        return;
    }
    const QRect room = screen->availableGeometry();
    // The frame is the window manager's and unknown before the window is shown: a title bar's
    // height is kept free for it above, and a border's width on the other sides.
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize roomLeft = room.size() - QSize(2 * border, titleBar + border);
    // At a fractional scale the size in device pixels is rounded, and may come back a pixel
    // short of the design, which would make the content scroll for that pixel.
    const qreal ratio = window.devicePixelRatioF();
    const QSize wanted = ratio == std::floor(ratio) ? designSize : designSize + QSize(1, 1);
    QSize size = wanted.boundedTo(roomLeft);
    if (fit == ScreenFit::CentredScrolling && size.height() < designSize.height())
        size.setWidth(
            qMin(designSize.width() + window.style()->pixelMetric(QStyle::PM_ScrollBarExtent), roomLeft.width()));
    window.resize(size);
    if (fit == ScreenFit::Maximised) {
        window.setWindowState(Qt::WindowMaximized);
        window.installEventFilter(new KeepRestoredInRoom(&window));
        return;
    }
    // move() places the frame: centred, the frame included.
    window.move(room.left() + (room.width() - size.width() - 2 * border) / 2,
                room.top() + (room.height() - size.height() - titleBar - border) / 2);
}

} // namespace lumifolio
