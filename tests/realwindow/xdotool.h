// The X display driven from outside, as a player's mouse and keyboard would:
// the xdotool program finds windows and their geometry, moves the pointer,
// presses buttons and types keys.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace XdoTool {

using WindowId = quint64;

// Runs xdotool; false when it could not run or failed.
bool run(const QStringList& arguments, QString* output = nullptr);

// The visible top-level windows of a process with exactly this title.
QList<WindowId> visibleWindows(qint64 pid, const QString& title);
// Every visible top-level window of a process.
QList<WindowId> visibleWindows(qint64 pid);
// The window's place on the screen; empty when it is gone.
QRect geometry(WindowId window);
// The same with the window manager's frame around it (its
// _NET_FRAME_EXTENTS); the window alone where no manager frames it.
QRect frameGeometry(WindowId window);
// Asks the window manager to put the window's frame's top-left corner here,
// as a player dragging the title bar would.
bool moveWindow(WindowId window, QPoint frameTopLeft);

// Pointer positions are screen pixels; buttons 1 left, 3 right.
bool moveTo(QPoint at);
bool click(QPoint at, int button);
bool press(QPoint at, const QList<int>& buttons);
bool release(QPoint at, const QList<int>& buttons);

// The key for xdotool that presses the player's bare key of this name (each
// key of a combination such as "Insert+KP_Enter"): the keycode of the X key
// whose first level is the key. Given the name, xdotool
// may choose a level of the key that needs a modifier and press that
// modifier too (with xkb-data 2.48, whose F2 key holds F2 on four levels, it
// sent Alt+F2). The name itself for other keys, for a keycode below 10
// (xdotool reads a one-digit number as that digit's key) and where no key
// has it on its first level.
QString bareKey(const QString& name);
// Each name through bareKey.
QStringList bareKeys(const QStringList& keyNames);

// Gives the window the keyboard focus, then types the keys (xdotool names
// such as "Return", "alt+m"; those bareKey knows bare) or the text.
bool keys(WindowId window, const QStringList& keyNames);
bool type(WindowId window, const QString& text);

} // namespace XdoTool
