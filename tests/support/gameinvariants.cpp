// The invariants of the rules.
#include "tests/support/gameinvariants.h"

#include "rules/counterclock.h"
#include "rules/game.h"
#include "rules/numbertext.h"
#include "tests/support/recordingview.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Accepts the nine fixed codes named below and any uncovered count from Cell::Opened to
// Cell::OpenedMax; anything else makes checkCells report an unknown code.
bool isKnownCode(CellCode code)
{
    switch (code) {
    case Cell::Covered:
    case Cell::Mine:
    case Cell::FlaggedMine:
    case Cell::FlaggedSafe:
    case Cell::MarkedMine:
    case Cell::MarkedSafe:
    case Cell::PressedMine:
    case Cell::PressedSafe:
    case Cell::Exploded:
        return true;
    default:
        return code >= Cell::Opened && code <= Cell::OpenedMax;
    }
}

bool isOpened(CellCode code) { return code >= Cell::Opened && code <= Cell::OpenedMax; }

// Builds the tail of each problem message, e.g. at(3, 4) gives " at (3, 4)".
std::string at(int column, int row)
{
    return " at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

} // namespace

// A covered cell, mine or not, may show either the background left by clearBoard or the covered
// tile; pressed cells show the empty tile; an uncovered count shows the tile of its number, e.g.
// code Cell::Opened + 3 must show tile 3.
bool pictureMatches(CellCode code, int picture)
{
    switch (code) {
    case Cell::Covered:
    case Cell::Mine: return picture == RecordingView::BackgroundPicture || picture == Tile::Covered;
    case Cell::FlaggedMine:
    case Cell::FlaggedSafe: return picture == Tile::Flag;
    case Cell::MarkedMine:
    case Cell::MarkedSafe: return picture == RecordingView::QuestionMarkPicture;
    case Cell::PressedMine:
    case Cell::PressedSafe: return picture == Tile::Empty;
    case Cell::Exploded: return picture == RecordingView::ExplodedMinePicture;
    default: return picture == code - Cell::Opened;
    }
}

// At the end, an unflagged mine shows a flag after a win and the mine tile after a loss; a flag on
// a safe cell shows the crossed-out tile either way, a question mark on a safe cell shows it only
// after a loss, and a plain covered safe cell passes only after a loss. A pressed cell never
// passes.
bool endPictureMatches(CellCode code, int picture, bool won)
{
    switch (code) {
    case Cell::Mine:
    case Cell::MarkedMine: return picture == (won ? Tile::Flag : Tile::Mine);
    case Cell::FlaggedSafe: return picture == Tile::WrongFlag;
    case Cell::MarkedSafe: return !won && picture == Tile::WrongFlag;
    case Cell::Covered: return !won && pictureMatches(code, picture);
    case Cell::PressedMine:
    case Cell::PressedSafe: return false;
    default: return pictureMatches(code, picture);
    }
}

// Both ending counters take the view's present message count, so only messages shown after this
// board count as its ending; emptying checked_ makes the next check walk every cell.
void GameInvariants::newBoard()
{
    mines_.clear();
    checked_.clear();
    placed_ = false;
    allMinesFlaggedAtPlacement_ = false;
    firstColumn_ = 0;
    firstRow_ = 0;
    endings_ = view_.messageCount;
    boardEndings_ = view_.messageCount;
}

// The first uncovered cell is remembered only until the mines are recorded. With no call noted,
// firstColumn_ and firstRow_ stay 0, which matches no cell.
void GameInvariants::noteOpenCell(int column, int row, bool firstOpening)
{
    if (firstOpening && !placed_) {
        firstColumn_ = column;
        firstRow_ = row;
    }
}

// The first problem found is returned, in this order: the view's own fault, a held-back canvas,
// the board's size, the cell codes, then what the view shows.
std::string GameInvariants::check(Calls calls, std::optional<CellPosition> pressedBlock)
{
    if (!view_.fault().empty())
        return view_.fault();
    if (view_.suspended)
        return "the canvas was left with its redrawing held back";

    const GameSession& session = game_.session();
    const Board& board = session.board;
    // A field of 0 columns or rows still has a board of one, so the size is compared against the
    // field raised to at least 1; e.g. a 0 x 5 field must give a 1 x 5 board.
    if (board.columns() != std::max<int>(session.columns, 1) || board.rows() != std::max<int>(session.rows, 1))
        return "the board is " + std::to_string(board.columns()) + " x " + std::to_string(board.rows())
            + " for a field of " + std::to_string(session.columns) + " x " + std::to_string(session.rows);

    // One copy of the codes, so the walks below cost little even in a debug build.
    columns_ = board.columns();
    rows_ = board.rows();
    // One slot a cell, row by row, reached through index() from 1-based coordinates.
    codes_.resize(std::size_t(columns_) * std::size_t(rows_));
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c)
            codes_[index(c, r)] = board.at(c, r);
    }

    std::string problem = checkCells(calls, pressedBlock);
    if (problem.empty())
        problem = checkPlay(calls);
    // Only a passing check becomes the baseline for skipping unchanged cells; after a failure the
    // earlier baseline stays.
    if (problem.empty())
        checked_ = codes_;
    // Advanced even on failure, so a message counts as an ending only at the first check after it
    // appears.
    endings_ = view_.messageCount;
    return problem;
}

std::string GameInvariants::checkCells(Calls calls, std::optional<CellPosition> pressedBlock)
{
    const GameSession& session = game_.session();
    int mineCells = 0;
    int opened = 0;
    int flaggedMines = 0;
    flags_ = 0;
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c) {
            const CellCode code = codes_[index(c, r)];
            if (!isKnownCode(code))
                return "unknown code " + std::to_string(code) + at(c, r);
            mineCells += Cell::isMine(code);
            opened += isOpened(code);
            flaggedMines += code == Cell::FlaggedMine;
            flags_ += code == Cell::FlaggedMine || code == Cell::FlaggedSafe;
            // Under mouse calls a pressed cell may lie only within the 3 x 3 block around the
            // chord's centre; e.g. with the block at (5, 5), a pressed cell at (7, 5) is reported,
            // and with no block any pressed cell is.
            if (calls == Calls::AsTheMouseMakes && (code == Cell::PressedMine || code == Cell::PressedSafe)
                && (!pressedBlock || std::abs(c - pressedBlock->column) > 1 || std::abs(r - pressedBlock->row) > 1))
                return "pressed cell" + at(c, r) + " outlived its chord";
        }
    }

    if (opened != session.openedCount)
        return "openedCount " + std::to_string(session.openedCount) + " but " + std::to_string(opened)
            + " cells uncovered";
    if (flaggedMines != session.correctFlags)
        return "correctFlags " + std::to_string(session.correctFlags) + " but " + std::to_string(flaggedMines)
            + " flags on mines";
    // Until a cell is uncovered no mines may lie on the board, and nothing else about mines can be
    // checked yet.
    if (!placed_ && session.openedCount == 0) {
        if (mineCells > 0)
            return "mines before the first uncovering";
        return {};
    }
    if (mineCells != session.mines)
        return std::to_string(mineCells) + " mines on a field of " + std::to_string(session.mines);

    // The first check that finds mines records them once; every later check compares each changed
    // cell against this record. allMinesFlaggedAtPlacement_ spares a board laid with every mine
    // already flagged from the "every mine flagged but no win" check.
    if (!placed_) {
        placed_ = true;
        allMinesFlaggedAtPlacement_ = session.correctFlags == session.mines;
        checked_.clear();
        mines_.assign(codes_.size(), false);
        for (int r = 1; r <= rows_; ++r) {
            for (int c = 1; c <= columns_; ++c) {
                const bool mine = Cell::isMine(codes_[index(c, r)]);
                mines_[index(c, r)] = mine;
                // A mine anywhere in the first uncovered cell's column or row is reported, not
                // only next to it.
                if (mine && (c == firstColumn_ || r == firstRow_))
                    return "a mine in the column or row of the first cell" + at(c, r);
            }
        }
    }

    // A cell that kept its code since the last check still holds: a count
    // stays as stored, and its neighbours cannot turn between mine and safe.
    const bool everyCell = checked_.size() != codes_.size();
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c) {
            const CellCode code = codes_[index(c, r)];
            if (!everyCell && code == checked_[index(c, r)])
                continue;
            if (Cell::isMine(code) != mines_[index(c, r)])
                return "code " + std::to_string(code) + at(c, r) + " changed between mine and safe";
            // Only cells whose code changed since the last passing check are checked again, unless
            // there is no baseline.
            if (isOpened(code) && !countFits(code - Cell::Opened, c, r))
                return "shows " + std::to_string(code - Cell::Opened) + at(c, r) + ", a wrong count";
        }
    }
    return {};
}

// A count is true when it counts every mine around the cell. The exploded
// mine no longer counts for cells uncovered after it (only calls on an ended
// game uncover any), so next to one a count may be short of it.
bool GameInvariants::countFits(int shown, int column, int row) const
{
    // The shown count must lie between the neighbours countsAsMine accepts and all mine
    // neighbours; e.g. with two mine neighbours of which countsAsMine accepts one, a count of 1 or
    // 2 passes.
    int mines = 0;
    int counted = 0;
    for (const CellOffset& offset : neighbourRing) {
        const int c = column + offset.column;
        const int r = row + offset.row;
        // Neighbours off the field are skipped, so a corner cell has at most three.
        if (c < 1 || c > columns_ || r < 1 || r > rows_)
            continue;
        mines += Cell::isMine(codes_[index(c, r)]);
        counted += Cell::countsAsMine(codes_[index(c, r)]);
    }
    return shown <= mines && shown >= counted;
}

std::string GameInvariants::checkPlay(Calls calls) const
{
    const GameSession& session = game_.session();
    // An ending is a message shown since the last check.
    const bool ended = view_.messageCount > endings_;
    if (calls == Calls::Any) {
        // Only a game in play: an ended game keeps the pictures of its end.
        if (!view_.boardEnabled)
            return {};
        // Before the first game the counter shows nothing.
        if (session.counters.minesLeft != session.mines - flags_
            || (session.gamesStarted > 0 && view_.counterText != mineCounterText(session.counters)))
            return "the mine counter shows \"" + view_.counterText + "\" with " + std::to_string(session.mines)
                + " mines and " + std::to_string(flags_) + " flags";
        // openedCount > 0 keeps a field with no safe cells from being reported before anything is
        // uncovered.
        if (session.openedCount > 0 && session.openedCount >= session.safeCells())
            return "every safe cell is uncovered but the game goes on";
        return {};
    }

    if (ended)
        return checkEnding();
    if (!view_.boardEnabled)
        return "canvas disabled without an ending";
    if (view_.counterText != numberToText(session.mines - flags_))
        return "counter " + view_.counterText + " with " + std::to_string(flags_) + " flags";
    if (session.openedCount >= session.safeCells())
        return "every safe cell uncovered but no win";
    if (session.correctFlags >= session.mines && !allMinesFlaggedAtPlacement_)
        return "every mine flagged but no win";
    // Every cell of the field must show the picture of its code; e.g. a flag on a safe cell must
    // show Tile::Flag.
    for (int r = 1; r <= session.rows; ++r) {
        for (int c = 1; c <= session.columns; ++c) {
            if (!pictureMatches(session.board.at(c, r), view_.picture(c, r)))
                return "picture " + std::to_string(view_.picture(c, r)) + at(c, r) + " for code "
                    + std::to_string(session.board.at(c, r));
        }
    }
    return {};
}

std::string GameInvariants::checkEnding() const
{
    const GameSession& session = game_.session();
    // Exactly one message since the board was laid; a second ending on the same board is reported
    // here.
    if (view_.messageCount - boardEndings_ != 1)
        return "more than one ending";
    const RecordingView::Message& message = view_.lastMessage;
    const bool won = message.title == winMessageTitle;
    if (message.shownWhileSuspended)
        return "message shown before the field";
    if (view_.boardEnabled || view_.clockRunning || session.counters.clockRunning)
        return "game ended with the canvas or the clock still live";
    if (won) {
        // Flags on safe cells stay after a win: they stand in for uncovered safe cells and leave
        // the counter negative, e.g. 2 such flags need safe cells minus 2 uncovered and a counter
        // of numberToText(-2).
        const int wrongFlags = flags_ - session.correctFlags;
        if (session.openedCount + wrongFlags != session.safeCells())
            return "won with safe cells left covered";
        if (view_.counterText != numberToText(-wrongFlags))
            return "won with counter " + view_.counterText;
        if (message.text != winMessage(-wrongFlags))
            return "win message " + message.text;
    } else if (message.text != loseMessageText) {
        return "loss message " + message.text;
    } else if (std::count(codes_.begin(), codes_.end(), Cell::Exploded) > 1) {
        return "more than one exploded mine";
    }
    for (int r = 1; r <= session.rows; ++r) {
        for (int c = 1; c <= session.columns; ++c) {
            if (!endPictureMatches(session.board.at(c, r), view_.picture(c, r), won))
                return std::string(won ? "win" : "loss") + " shows picture " + std::to_string(view_.picture(c, r))
                    + at(c, r) + " for code " + std::to_string(session.board.at(c, r));
        }
    }
    return {};
}
