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
    // makes some window managers (openbox) open it restored. Once restored and placed by the
    // window manager, it is moved back within the screen where it reaches past it.
    Maximised,
};

// Gives a window its design size, or as much of it as the room the screen leaves (less its
// panels and a title bar): at a large scale or on a small screen nothing of the window lies
// off-screen.
void fitToScreen(QWidget &window, const QSize &designSize, ScreenFit fit = ScreenFit::Centred);

// Moves the window, frame included, as little as it takes to lie within the room the screen
// leaves, where it is no larger than that room.
void moveIntoRoom(QWidget &window);

} // namespace lumifolio
