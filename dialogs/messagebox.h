// The program's one way to show a message box: the window's end-of-game
// messages and the dialogs' messages all come through showMessage. Tests
// replace the hook to see the messages without a modal box waiting for a click.
#pragma once

#include "rules/cellcode.h"

#include <QString>

#include <functional>

using MessageHook = std::function<void(const QString& text, MessageStyle style, const QString& title)>;

// An empty hook brings back the real boxes.
void setMessageHook(MessageHook hook);

// The hook if one is set, else the real box.
void showMessage(const QString& text, MessageStyle style, const QString& title);
// An OK box with no owner window, modal to the whole program; returns when closed.
void showMessageBox(const QString& text, MessageStyle style, const QString& title);

// Makes every message box offer its texts as its own accessible text, once
// for the program; call before a box is made (the toolkit may make a box's
// accessible object as the box is built). Screen readers read a box
// by its labels, and some skip a label of fewer than three space-separated
// words, which is every Chinese sentence; its own text they all read.
void installReadableMessageBoxes();
