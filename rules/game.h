// The game rules: new game, levels, placement, uncovering, flood fill,
// chord, flags, the counter and the clock, and the two endings. A callee of
// the window, never a caller of anything but GameView. Cells are (column,
// row) from 1; pixels are the mouse layer's business.
#pragma once

#include "rules/cellcode.h"
#include "rules/fieldsize.h"
#include "rules/gamesession.h"
#include "rules/gameview.h"
#include "rules/randomsequence.h"

#include <array>
#include <string>
#include <string_view>

class Game {
public:
    explicit Game(GameView& view) : view_(view) {}

    const GameSession& session() const { return session_; }
    RandomSequence& random() { return random_; }

    // A fresh covered field of the current size; the clock stopped and blank.
    void startNewGame();
    // A fixed level: its field laid out with a new game. Other values are ignored.
    void selectLevel(Level level);
    // The custom level with this field, laid out with a new game. The caller
    // has checked the size (FieldLimits); a new game clamps what is beyond it.
    void selectCustomField(FieldSize size);
    void setOptions(GameOptions options);

    // A game in progress on a board given cell by cell (tests, replays): the
    // level and the board's size laid out with a new game, then the cells
    // taken over; the mines, openedCount, correctFlags and the counter follow
    // from them. Nothing is drawn but the new game's covered field.
    void setUpBoard(Level level, const Board& board);

    // The clock starts if stopped; from a left press it shows 1 at once.
    void startClock(bool showFirstSecond);
    void tickClock();

    /* inField, openedCount == 0 */
    void placeMines(int column, int row);
    /* inField and the cell is covered; returns the neighbour count */
    int uncoverCell(int column, int row);

    // Left click; any column and row (outside the field and on marks it does nothing).
    void openCell(int column, int row);
    // Any column and row: cells outside the field or not covered are left alone.
    void floodOpen(int column, int row);
    void floodNeighbours(int column, int row);
    // Both buttons on any column and row (outside the field it does nothing).
    // mode is Press, Release or Cancel; anything else is ignored.
    void chordBlock(int column, int row, BlockMode mode);
    /* inField */
    void cycleFlag(int column, int row);

    void winGame();
    void loseGame();

private:
    // Tests that play any field at all reach states no operation makes.
    friend struct GameTestAccess;

    // Uncovers a cell, shows its count and floods on from an empty one.
    void revealCell(int column, int row);
    void layOutAndStart();
    void addToMineCounter(int delta);
    void showClock();
    void runClock(bool running);

    GameView& view_;
    GameSession session_;
    RandomSequence random_;
};

struct CellOffset {
    int column;
    int row;
};

// The eight neighbours in the order every walk visits them: west first,
// then clockwise, south-west last.
inline constexpr std::array<CellOffset, 8> neighbourRing{{
    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1},
}};

// The 3 x 3 block of a chord: the centre, then the ring.
inline constexpr std::array<CellOffset, 9> chordBlockOrder{{
    {0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1},
}};

// The win message: mineCounter is the counter after the reveal (minus the wrong flags).
std::string winMessage(int mineCounter);
// The whole seconds a stored best time record begins with ("37秒;某人" is
// 37); 0 where no number leads (missing, damaged).
double recordSeconds(std::string_view record);
// Whether a win in this many seconds beats a record of bestSeconds: a
// shorter time, or a record that read as 0.
bool isNewBestTime(double bestSeconds, int seconds);

inline constexpr const char* loseMessageText = "您个大笨蛋！踩中地雷了！！！";
inline constexpr const char* winMessageTitle = "祝贺";
inline constexpr const char* defaultMessageTitle = "信息：";
