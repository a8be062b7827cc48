#pragma once

#include <QSize>

class QWidget;

namespace lumifolio {

// Gives a window its design size, or as much of it as the room the screen leaves (less its
// panels and a title bar), and places it within that room: at a large scale or on a small
// screen nothing of the window lies off-screen. A window whose content scrolls is made wider
// by a scroll bar when its height is cut.
void FitToScreen(QWidget &window, const QSize &designSize, bool contentScrolls = false);

} // namespace lumifolio
