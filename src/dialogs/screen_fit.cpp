#include "dialogs/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace lumifolio {

void FitToScreen(QWidget &window, const QSize &designSize, ScreenFit fit)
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
        return;
    }
    // move() places the frame: centred, the frame included.
    window.move(room.left() + (room.width() - size.width() - 2 * border) / 2,
                room.top() + (room.height() - size.height() - titleBar - border) / 2);
}

} // namespace lumifolio
