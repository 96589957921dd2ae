// The game's main window driven inside the process, for the widget tests
// and the benchmarks: message boxes go to messageShown instead of a modal
// box, fields are planted from a text picture (see fieldtext.h), and the
// field is driven by real mouse events.
#pragma once

#include "rules/cellcode.h"
#include "ui/mainwindow.h"

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class BoardCanvas;

// A settings store of its own: every window made while it lives starts as
// a first run and nothing reaches the user's settings.
struct IsolatedSettings {
    IsolatedSettings();
    QTemporaryDir folder;
};

class WindowDriver {
public:
    WindowDriver();
    virtual ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    MainWindow& window() { return *window_; }
    Game& game() { return window_->game(); }
    const GameSession& session() const { return window_->game().session(); }
    BoardCanvas* canvas() const { return canvas_; }

    // A custom field drawn as text (fieldtext.h), laid out in the window:
    // with any 'o' the mines are already placed; otherwise the first
    // uncovering places its own.
    void plant(const QStringList& rows, Level level = Levels::Custom);

    // A mouse event on the canvas at image pixels, which may lie outside it.
    void sendMouse(QEvent::Type type, Qt::MouseButton button, QPoint imagePos);

protected:
    // Every message box the window or its dialogs would show.
    virtual void messageShown(const QString& text, MessageStyle style, const QString& title) = 0;

private:
    std::unique_ptr<MainWindow> window_;
    BoardCanvas* canvas_ = nullptr;
    Qt::MouseButtons buttons_;
};
