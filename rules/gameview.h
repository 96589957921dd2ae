// What the rules show through the window: the only way they reach the
// screen, and output only. The main window implements it; tests use a
// recording fake.
#pragma once

#include "rules/cellcode.h"

#include <string>

// A finished game as the window must show it and what it may ask next.
struct GameEnd {
    bool won = false;
    std::string message;
    std::string title;
    MessageStyle style = MessageStyle::Plain;
    Level level = Levels::None;  // the level it was played at
    int seconds = 0;             // the clock's time
    bool mayBeRecord = false;    // won on a fixed level: a better time than the stored one asks for a name
};

class GameView {
public:
    virtual ~GameView() = default;

    // A cell's new picture; cells are inside the field.
    virtual void drawCell(int column, int row, CellPicture picture) = 0;
    // Every cell covered again.
    virtual void clearBoard() = 0;
    // Held repaints show at once when released. One level, not counted: a
    // second hold changes nothing, the first release releases.
    virtual void holdRedraw(bool held) = 0;
    virtual void setBoardEnabled(bool enabled) = 0;
    // The window fits itself to a field of this size (the level's check mark
    // follows the session); a new game follows.
    virtual void layoutForField(int columns, int rows) = 0;

    virtual void showMineCounter(const std::string& text) = 0;
    virtual void showClock(const std::string& text) = 0;
    // The clock's one-second ticks; starting a running clock leaves its rhythm alone.
    virtual void runClock(bool running) = 0;
    virtual void showFace(Face face) = 0;

    // Called once per game, after the field shows its end.
    virtual void endGame(const GameEnd& end) = 0;
};
