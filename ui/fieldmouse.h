// The five mouse handlers of the field: they keep the ButtonState and the
// pointer's last cell, give the pressed look, switch the face, start the
// clock and call the game's uncover, flag and chord operations on cells.
// They keep no rules of their own.
#pragma once

#include "rules/cellcode.h"

#include <cstdint>

class Game;
class GameView;

// The cell of a field pixel, counted from 1; pixels left of or above the
// field (negative) give 0, which lies outside every field.
constexpr int cellOfPixel(int pixel) { return pixel < 0 ? 0 : pixel / 16 + 1; }

struct MousePosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class FieldMouse {
public:
    FieldMouse(Game& game, GameView& view) : game_(game), view_(view) {}

    // x, y are pixels of the field's image; negative ones lie left of or above it.
    void onLeftPressed(int x, int y);
    void onRightPressed(int x, int y);
    void onMouseMoved(int x, int y);
    void onLeftReleased(int x, int y);
    void onRightReleased(int x, int y);

    // 0 none, 1 left, 2 right, 3 both, 10 a chord was just released; a new
    // game starts from 0.
    ButtonState buttonState() const;
    // Where the next handler starts from, as if earlier events had left it there.
    void setButtonState(ButtonState state);
    // The last move that reached another cell, or a press on another cell.
    MousePosition lastPosition() const { return last_; }

private:
    ButtonState& buttons();
    bool isCoveredCell(int column, int row) const;
    void notePressPosition(int x, int y);

    Game& game_;
    GameView& view_;
    ButtonState buttonState_ = 0;
    std::uint32_t gameSeen_ = 0; // the session's gamesStarted when buttonState_ was last written
    MousePosition last_;
};
