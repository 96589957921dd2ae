// What must hold between any two calls of the rules, whatever the calls
// were: checked by the random player's tests, the fuzz targets and the soak
// after every call.
#pragma once

#include "rules/cellcode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Game;
struct GameSession;
class RecordingView;

struct CellPosition {
    int column;
    int row;
};

class GameInvariants {
public:
    // How the game was driven since the last check.
    enum class Calls {
        // As the window's mouse handlers drive it: also the pictures, the
        // endings and the pressed cells of a chord are checked.
        AsTheMouseMakes,
        // Any calls at all, also on an ended game.
        Any,
    };

    /* both outlive the checks */
    GameInvariants(const Game& game, const RecordingView& view) : game_(game), view_(view) {}

    // A new board has been laid: forget the mines and the ending of the last one.
    void newBoard();
    // openCell(column, row) is about to run; firstOpening when no cell is uncovered yet.
    void noteOpenCell(int column, int row, bool firstOpening);

    // "" when everything holds, else what broke. pressedBlock: the centre of
    // the block a chord holds down now, if any.
    std::string check(Calls calls, std::optional<CellPosition> pressedBlock = std::nullopt);

private:
    std::string checkCells(Calls calls, std::optional<CellPosition> pressedBlock);
    std::string checkPlay(Calls calls) const;
    std::string checkEnding() const;
    std::size_t index(int column, int row) const { return std::size_t((row - 1) * columns_ + column - 1); }
    bool countFits(int shown, int column, int row) const;

    const Game& game_;
    const RecordingView& view_;

    std::vector<CellCode> codes_;
    std::vector<CellCode> checked_; // the codes at the last check that passed
    int columns_ = 0;
    int rows_ = 0;
    int flags_ = 0;

    // Which cells hold a mine, recorded when the first cell is uncovered.
    std::vector<bool> mines_;
    bool placed_ = false;
    bool allMinesFlaggedAtPlacement_ = false;
    int firstColumn_ = 0;
    int firstRow_ = 0;
    long endings_ = 0;      // the view's message count at the last check
    long boardEndings_ = 0; // and when the board was laid
};

// What a cell of a game in play must show.
bool pictureMatches(CellCode code, int picture);
// What a cell must show once the game is won or lost.
bool endPictureMatches(CellCode code, int picture, bool won);
