// The program on a settings folder of its own, started as on a first run
// (at the intermediate level), with the rules mirrored beside it and a
// player at its window.
#pragma once

#include "tests/realwindow/gamewindow.h"
#include "tests/realwindow/player.h"
#include "tests/support/mirrorgame.h"

#include <QString>
#include <QTemporaryDir>

class FreshProgram {
public:
    explicit FreshProgram(const QString& program);

    // Starts the program and finds its covered 16 x 16 field.
    bool start();
    // Esc in the main window; the program must end with exit code 0.
    bool quitWithEscape();

    GameWindow& window() { return window_; }
    MirrorGame& mirror() { return mirror_; }
    Player& player() { return player_; }
    // Why the last call that returned false failed.
    const QString& error() const { return error_; }

private:
    QTemporaryDir config_;
    GameWindow window_;
    MirrorGame mirror_;
    Player player_;
    QString error_;
};
