// The one record of the running game: the field, its cells and counts, the
// counter and the clock, and the two options. The window shows it; the
// rules alone change it.
#pragma once

#include "rules/board.h"
#include "rules/cellcode.h"
#include "rules/counterclock.h"

#include <cstdint>

// The two options of the settings menu.
struct GameOptions {
    bool judgeFlags = true; // a chord whose flags match its number but lie on safe cells loses
    bool marks = false;     // the right button steps on from a flag to a question mark

    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

struct GameSession {
    Level level = Levels::None;
    std::int16_t columns = 0;
    std::int16_t rows = 0;
    std::int16_t mines = 0;
    std::int16_t openedCount = 0;   // 0 until the first uncovering places the mines
    std::int16_t correctFlags = 0;  // cells holding Cell::FlaggedMine
    Board board{1, 1};
    CounterClock counters;
    GameOptions options;
    std::uint32_t gamesStarted = 0; // a new game makes the mouse forget its buttons

    bool inField(int column, int row) const
    {
        return column >= 1 && column <= columns && row >= 1 && row <= rows;
    }
    int safeCells() const { return int(columns) * int(rows) - int(mines); }
};
