// Plays a game from a stream of bytes.
#include "fuzz/actionplayer.h"

#include "rules/buttonstate.h"
#include "rules/fieldsize.h"
#include "tests/support/gametestaccess.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Pixel bytes: cells -1 to 32 at each of these offsets, then far positions.
constexpr int pixelCells = 34;
// Offsets inside a 16-pixel cell: 0 and 15 are its two edges and 1 and 14 lie next to them, so
// both sides of every cell border come up, with 8, 5 and 11 in between.
constexpr std::array<int, 7> offsetsInCell{0, 15, 8, 1, 14, 5, 11};
// The bytes 0 to 237 map to cells and offsets; the array below holds the pixels of the bytes 238
// to 255.
constexpr int cellBytes = pixelCells * int(offsetsInCell.size());

// Its size ties it to cellBytes: one entry per remaining byte, so changing pixelCells or the
// offsets changes how many of these are reached, and any entry left unlisted is zero.
constexpr std::array<int, 256 - cellBytes> farPixels{
    -17, -32, -200, -32768, -65536, -70000, INT_MIN, 65535, 65536,
    70000, 32767, 32768, INT_MAX, 528, 1000, 4095, 100000, -1000000,
};

// Indexed by the bytes 240 to 255 in cellOfByte.
constexpr std::array<int, 16> farCells{
    -32768, 32767, -1000, 1000, INT_MIN, INT_MAX, 65535, -65535, 128, 129, 127, 31, 17, 0, -1, 40000,
};

struct OddField {
    int columns;
    int rows;
    int mines;
};

// Fields the dialogs never give: empty, negative, tiny, over the capacity,
// large, and one so huge that the rules cut it down (its checks are slow).
constexpr std::array<OddField, 16> oddFields{{
    {0, 0, 0}, {0, 5, 1}, {-3, 8, 2}, {8, -1, 1}, {1, 1, 1}, {2, 2, 2}, {31, 16, 99}, {30, 17, 500},
    {8, 8, -5}, {8, 8, 50}, {64, 40, 30}, {-1, 300, 1000}, {32767, 32767, 32767},
    {-32768, -32768, -32768}, {16, 16, 32767}, {129, 2, 127},
}};

// Includes the values 7 and -1, which name no level.
constexpr std::array<Level, 7> oddLevels{Levels::Custom, Levels::None, Levels::Beginner, Levels::Intermediate,
                                         Levels::Expert, 7, -1};

// What the settings store may answer for a best time.
constexpr std::array<std::string_view, 4> bestTimeRecords{"999秒;佚名", "", "0秒;", "1e999秒;x"};

// A header's kind is its top six bits, 0 to 63: kinds 0 to 51 pick a custom size, 52 to 56 a fixed
// level, 57 any level value, and 58 to 63 an odd field.
constexpr int fieldKinds = 52;  // header kinds below this are sizes of the model
constexpr int levelKinds = 6;   // then fixed levels and any level value, then odd fields

// Rows and columns are counted from 1, as the board's at() is called.
void printBoard(const Game& game)
{
    const GameSession& s = game.session();
    std::fprintf(stderr, "field %d x %d, %d mines, level %d; openedCount %d, correctFlags %d, counter %d, clock %d\n",
                 s.columns, s.rows, s.mines, s.level, s.openedCount, s.correctFlags, s.counters.minesLeft,
                 s.counters.clockSeconds);
    for (int r = 1; r <= s.board.rows(); ++r) {
        for (int c = 1; c <= s.board.columns(); ++c)
            std::fprintf(stderr, "%4d", s.board.at(c, r));
        std::fputc('\n', stderr);
    }
}

} // namespace

// Example: byte 35 is cell 35 % 34 - 1 = 0 at offsetsInCell[35 / 34] = 15, so pixel 15; byte 0 is
// cell -1 at offset 0, pixel -16; byte 237 is cell 32 at offset 11, pixel 523; byte 238 is
// farPixels[0], -17.
int pixelOfByte(std::uint8_t byte)
{
    if (byte >= cellBytes)
        return farPixels[byte - cellBytes];
    const int cell = byte % pixelCells - 1;
    return cell * 16 + offsetsInCell[std::size_t(byte / pixelCells)];
}

// The offset is an index into offsetsInCell, not a pixel: cell 0 with offset 1 gives byte 35,
// which pixelOfByte turns back into pixel 15.
std::uint8_t byteOfCell(int cell, int offset) { return std::uint8_t(cell + 1 + pixelCells * offset); }

// Example: byte 38 gives 38 % 36 - 2 = 0 and byte 239 gives 21; the bytes 240 to 255 are farCells.
int cellOfByte(std::uint8_t byte)
{
    if (byte >= 240)
        return farCells[byte - 240];
    return byte % 36 - 2;
}

// The members are built in their declaration order, so view_ exists before game_ is handed it, and
// mouse_ and invariants_ get both.
ActionPlayer::ActionPlayer() : game_(view_), mouse_(game_, view_), invariants_(game_, view_)
{
    // The view is linked back to the game only after the game has been built.
    view_.attach(&game_);
    // Millions of actions: only what the checks read is kept.
    view_.keepLog = false;
    // Options in effect until the first header sets them from its low two bits.
    game_.setOptions({true, false});
    view_.missingRecord = bestTimeRecords[0];
}

// A header byte: bit 1 and bit 0 are the two options, the top six bits the kind of field.
void ActionPlayer::setUpField(ByteReader& reader)
{
    const std::uint8_t head = reader.take();
    game_.setOptions({bool(head & 2), bool(head & 1)});
    const int kind = head >> 2;
    // The invariants are told of a new board before the field is selected, since selecting one
    // starts a new game.
    invariants_.newBoard();

    if (kind < fieldKinds) {
        // Columns 1 to MaxColumns and rows 1 to MaxRows, so a custom size is never empty.
        const int columns = 1 + reader.take() % FieldLimits::MaxColumns;
        const int rows = 1 + reader.take() % FieldLimits::MaxRows;
        // The high byte is taken in its own statement: two take() calls in one expression would be
        // unsequenced, and the bytes could be read in either order.
        const int high = reader.take();
        // Two bytes give 0 to 65535, cut to 0 up to the capacity; an empty input gives a 1 x 1
        // field with 0 mines.
        const int mines = (high << 8 | reader.take()) % (FieldLimits::mineCapacity(columns, rows) + 1);
        game_.selectCustomField({std::int16_t(columns), std::int16_t(rows), std::int16_t(mines)});
    } else if (kind < fieldKinds + levelKinds - 1) {
        // Kinds 52 to 56 give the level values 1, 2, 3, 1, 2.
        game_.selectLevel(Level((kind - fieldKinds) % 3 + 1));
    } else if (kind == fieldKinds + levelKinds - 1) {
        // Any level value; those without a fixed field change nothing.
        game_.selectLevel(oddLevels[reader.take() % oddLevels.size()]);
    } else {
        // The field's byte is taken before the level's, in separate statements, so their order is
        // fixed.
        const OddField& odd = oddFields[reader.take() % oddFields.size()];
        GameTestAccess::selectAnyField(game_, oddLevels[reader.take() % oddLevels.size()],
                                       {std::int16_t(odd.columns), std::int16_t(odd.rows), std::int16_t(odd.mines)});
    }
    // The kind is reported as the first number.
    checkAfter("new field", kind, 0);
}

bool ActionPlayer::step(ByteReader& reader)
{
    if (reader.atEnd())
        return false;
    ++actions_;
    // The low four bits choose the action; the high four bits modify ChordBlock and Options.
    const std::uint8_t head = reader.take();
    const int kind = head & 15;
    const int high = head >> 4;
    // A disabled canvas delivers no mouse events; the direct calls still come.
    const bool enabled = view_.boardEnabled;
    // The buttons are read before the event, so a left release can be judged as a chord or not
    // from the state it ends.
    const ButtonState buttons = mouse_.buttonState();

    switch (kind) {
    // Each mouse event takes two of the sixteen kinds, so kinds 0 to 9 are all mouse events.
    case Action::LeftPress:
    case Action::LeftPress + 1:
    case Action::RightPress:
    case Action::RightPress + 1:
    case Action::LeftRelease:
    case Action::LeftRelease + 1:
    case Action::RightRelease:
    case Action::RightRelease + 1:
    case Action::Move:
    case Action::Move + 1: {
        const int x = pixelOfByte(reader.take());
        const int y = pixelOfByte(reader.take());
        // The x and y bytes are consumed even when the event is dropped, so the actions after it
        // stay aligned with their bytes.
        if (!enabled) {
            checkAfter("ignored mouse event", x, y);
            break;
        }
        const char* name = "";
        if (kind < Action::RightPress) {
            name = "left press";
            mouse_.onLeftPressed(x, y);
        } else if (kind < Action::LeftRelease) {
            name = "right press";
            mouse_.onRightPressed(x, y);
        } else if (kind < Action::RightRelease) {
            name = "left release";
            // Only a plain left release opens a cell; it is noted before the handler runs, while
            // openedCount still tells whether this is the game's first opening.
            if (!isChordRelease(afterRelease(buttons, MouseButton::Left)))
                invariants_.noteOpenCell(cellOfPixel(x), cellOfPixel(y), game_.session().openedCount == 0);
            mouse_.onLeftReleased(x, y);
        } else if (kind < Action::Move) {
            name = "right release";
            mouse_.onRightReleased(x, y);
        } else {
            name = "move";
            mouse_.onMouseMoved(x, y);
        }
        checkAfter(name, x, y);
        break;
    }
    case Action::OpenCell: {
        const int column = cellOfByte(reader.take());
        const int row = cellOfByte(reader.take());
        // Noted before openCell for the same reason: openedCount must be read before the cell
        // opens.
        invariants_.noteOpenCell(column, row, game_.session().openedCount == 0);
        game_.openCell(column, row);
        checkAfter("openCell", column, row);
        break;
    }
    case Action::CycleFlag: {
        const int column = cellOfByte(reader.take());
        const int row = cellOfByte(reader.take());
        game_.cycleFlag(column, row);
        checkAfter("cycleFlag", column, row);
        break;
    }
    case Action::ChordBlock: {
        // Modes 1 to 4 from the high four bits.
        const auto mode = BlockMode(1 + high % 4);
        const int x = pixelOfByte(reader.take());
        const int y = pixelOfByte(reader.take());
        // Unlike OpenCell, the position comes as pixels and is turned into a cell, so far pixels
        // reach the rules as whatever cellOfPixel makes of them.
        game_.chordBlock(cellOfPixel(x), cellOfPixel(y), mode);
        checkAfter(mode == BlockMode::Press     ? "chordBlock Press"
                       : mode == BlockMode::Release ? "chordBlock Release"
                       : mode == BlockMode::Cancel  ? "chordBlock Cancel"
                                                    : "chordBlock Open",
                   x, y);
        break;
    }
    case Action::NewGame:
        invariants_.newBoard();
        game_.startNewGame();
        checkAfter("startNewGame", 0, 0);
        break;
    case Action::Options:
        // High 0 to 3 ticks the clock, 4 to 7 picks one of the four best time records, 8 to 15
        // sets both options from bits 1 and 0.
        if (high < 4) {
            game_.tickClock();
            checkAfter("clock tick", 0, 0);
        } else if (high < 8) {
            view_.missingRecord = bestTimeRecords[std::size_t(high - 4)];
            checkAfter("best time record", high - 4, 0);
        } else {
            game_.setOptions({bool(high & 2), bool(high & 1)});
            // The second number is 0 or 2, the raw bit.
            checkAfter("options", high & 1, high & 2);
        }
        break;
    case Action::NewField:
        // A new header in the middle of the stream: its bytes follow this one.
        setUpField(reader);
        break;
    }
    // An action cut short by the end of the bytes is still played, with zeros; the next call then
    // returns false.
    return true;
}

// The header is not counted as an action; actions_ goes on across calls, so the count is taken as
// a difference.
long ActionPlayer::play(std::span<const std::uint8_t> bytes)
{
    ByteReader reader(bytes);
    const long before = actions_;
    setUpField(reader);
    while (step(reader)) {
    }
    return actions_ - before;
}

void ActionPlayer::checkAfter(const char* action, int a, int b)
{
    // Every invariant is checked after every action, and the first problem found ends the run.
    const std::string problem = invariants_.check(GameInvariants::Calls::Any);
    if (problem.empty())
        return;
    // The action's number, its name and its two numbers, then the board, are enough to find the
    // action that broke the rule.
    std::fprintf(stderr, "Invariant broken after action %ld, %s (%d, %d): %s\n", actions_, action, a, b,
                 problem.c_str());
    printBoard(game_);
    std::abort();
}
