#pragma once

#include <QSize>

class QWidget;

namespace lumifolio {

// How a window takes its place on the screen.
enum class ScreenFit {
    Centred,
    // Centred; when its height is cut, a scroll bar's width wider, so that the content scrolls
    // only up and down.
    CentredScrolling,
    // Opens maximised; the size is for when the user restores it. It is not placed: placing it
    // makes some window managers (openbox) open it restored.
    Maximised,
};

// Gives a window its design size, or as much of it as the room the screen leaves (less its
// panels and a title bar): at a large scale or on a small screen nothing of the window lies
// off-screen.
void FitToScreen(QWidget &window, const QSize &designSize, ScreenFit fit = ScreenFit::Centred);

} // namespace lumifolio
