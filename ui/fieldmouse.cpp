// The five mouse handlers of the field. The toolkit captures the mouse for
// the field while any button is down, so releases and moves outside it
// arrive here too.
#include "ui/fieldmouse.h"

#include "rules/buttonstate.h"
#include "rules/game.h"

ButtonState FieldMouse::buttonState() const
{
    return gameSeen_ == game_.session().gamesStarted ? buttonState_ : ButtonState(0);
}

void FieldMouse::setButtonState(ButtonState state)
{
    buttons() = state;
}

// A new game forgets the buttons: a release of a button held across it
// then counts from 0.
ButtonState& FieldMouse::buttons()
{
    buttonState_ = buttonState();
    gameSeen_ = game_.session().gamesStarted;
    return buttonState_;
}

bool FieldMouse::isCoveredCell(int column, int row) const
{
    const GameSession& session = game_.session();
    return session.inField(column, row) && session.board.at(column, row) < Cell::Opened;
}

// A press where no move has been seen (the field appeared under a resting
// pointer) would leave the pointer's last cell elsewhere, and the pressed
// look or block drawn here would never be taken back when it moves on.
void FieldMouse::notePressPosition(int x, int y)
{
    if (cellOfPixel(last_.x) != cellOfPixel(x) || cellOfPixel(last_.y) != cellOfPixel(y))
        last_ = {x, y};
}

void FieldMouse::onLeftPressed(int x, int y)
{
    notePressPosition(x, y);
    game_.startClock(true);
    ButtonState& state = buttons();
    state = afterPress(state, MouseButton::Left);
    view_.showFace(Face::Surprised);

    const int column = cellOfPixel(x);
    const int row = cellOfPixel(y);
    if (state == 1 && isCoveredCell(column, row))
        view_.drawCell(column, row, Tile::Empty);

    if (state == 3) {
        view_.holdRedraw(true);
        game_.chordBlock(column, row, BlockMode::Press);
        view_.holdRedraw(false);
    }
}

void FieldMouse::onRightPressed(int x, int y)
{
    notePressPosition(x, y);
    ButtonState& state = buttons();
    state = afterPress(state, MouseButton::Right);
    if (state == 3 && game_.session().counters.clockRunning)
        game_.chordBlock(cellOfPixel(x), cellOfPixel(y), BlockMode::Press);
}

void FieldMouse::onMouseMoved(int x, int y)
{
    const int oldColumn = cellOfPixel(last_.x);
    const int oldRow = cellOfPixel(last_.y);
    const int newColumn = cellOfPixel(x);
    const int newRow = cellOfPixel(y);
    if (oldColumn == newColumn && oldRow == newRow)
        return;

    const ButtonState state = buttonState();
    if (state == 1) {
        if (isCoveredCell(oldColumn, oldRow))
            view_.drawCell(oldColumn, oldRow, Tile::Covered);
        if (isCoveredCell(newColumn, newRow))
            view_.drawCell(newColumn, newRow, Tile::Empty);
    } else if (state == 3) {
        game_.chordBlock(oldColumn, oldRow, BlockMode::Cancel);
        game_.chordBlock(newColumn, newRow, BlockMode::Press);
    }
    last_ = {x, y};
}

void FieldMouse::onLeftReleased(int x, int y)
{
    view_.showFace(Face::Smile);
    ButtonState& state = buttons();
    state = afterRelease(state, MouseButton::Left);

    view_.holdRedraw(true);
    if (isChordRelease(state)) {
        game_.chordBlock(cellOfPixel(x), cellOfPixel(y), BlockMode::Release);
        buttons() = chordReleased;
    } else {
        game_.openCell(cellOfPixel(x), cellOfPixel(y));
    }
    view_.holdRedraw(false);
}

void FieldMouse::onRightReleased(int x, int y)
{
    view_.showFace(Face::Smile);
    game_.startClock(false);
    const ButtonState before = buttonState();
    ButtonState& state = buttons();
    state = afterRelease(state, MouseButton::Right);

    view_.holdRedraw(true);
    const int column = cellOfPixel(x);
    const int row = cellOfPixel(y);
    if (isChordRelease(state)) {
        // The left button held alone, as the state tells (the right one went
        // down before a chord release reset it): its pressed look must go,
        // or the covered cell would stay looking uncovered.
        if (before == 1) {
            const int lastColumn = cellOfPixel(last_.x);
            const int lastRow = cellOfPixel(last_.y);
            if (isCoveredCell(lastColumn, lastRow))
                view_.drawCell(lastColumn, lastRow, Tile::Covered);
        }
        game_.chordBlock(column, row, BlockMode::Release);
        buttons() = chordReleased;
    } else if (game_.session().inField(column, row)) {
        game_.cycleFlag(column, row);
    }
    view_.holdRedraw(false);
}
