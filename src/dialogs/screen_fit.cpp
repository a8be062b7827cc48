#include "dialogs/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace lumifolio {

void FitToScreen(QWidget &window, const QSize &designSize)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(designSize);
        return;
    }
    const QRect room = screen->availableGeometry();
    // The frame is the window manager's and unknown before the window is shown: a title bar's
    // height is kept free for it above, and a border's width on the other sides.
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize size = designSize.boundedTo(room.size() - QSize(2 * border, titleBar + border));
    window.resize(size);
    // move() places the frame: centred, the frame included.
    window.move(room.left() + (room.width() - size.width() - 2 * border) / 2,
                room.top() + (room.height() - size.height() - titleBar - border) / 2);
}

} // namespace lumifolio
