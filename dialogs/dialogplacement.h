// Where the program's windows open and stay: dialogs centred across the main
// window at their width, 90 pixels below its top; every window kept wholly
// inside the available area of its screen (the desktop's work area, panels
// left out). Outer window rectangles, frames included.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Moves dialog so that its left edge is mainWindow's left + width / 2 - dialogWidth / 2,
// then into its screen's available area. Without a main window nothing moves.
void placeOverMainWindow(QWidget& dialog, const QWidget* mainWindow, int dialogWidth);

// A dialog's outer width: its frame's once shown, else what the frame adds to
// a window here (3 pixels each side).
int outerWidth(const QWidget& dialog);

// Where frame's top-left corner goes so that frame lies inside available,
// moved as little as possible: its own place when it fits there. A frame
// larger than available keeps its top or left edge on available's, so the
// title bar stays in reach.
QPoint keepInside(const QRect& frame, const QRect& available);

// The size a window of the wanted size may take so that it, with frame's
// margins around it, fits in available.
QSize fitInside(const QSize& wanted, const QMargins& frame, const QRect& available);

namespace WindowPlacement {

// Whether the program may place its own windows: not where the compositor
// places them (Wayland).
bool mayPlaceWindows();
// What the window manager's frame adds around window: its own frame once it
// is known, else that of another shown window of the program (the frames of
// one window manager are alike), else nothing.
QMargins frameMargins(const QWidget& window);
// The available area of the screen that holds most of window's frame.
QRect availableArea(const QWidget& window);
// window's frame if its client area had this size.
QRect frameFor(const QWidget& window, const QSize& clientSize);

// Moves window inside its screen's available area if it has this client size.
void keepOnScreen(QWidget& window, const QSize& clientSize);
void keepOnScreen(QWidget& window);

// Keeps window inside the available area as it opens, again once the window
// manager has framed it (its real frame is known only then), and, with
// onResize, whenever its size changes while it is shown.
void keepOnScreenWhenShown(QWidget& window, bool onResize);

} // namespace WindowPlacement
