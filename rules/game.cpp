// The game rules.
#include "rules/game.h"

#include "rules/counterclock.h"
#include "rules/fieldsize.h"
#include "rules/numbertext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sides beyond any real field are cut here so that counts stay within 16 bits.
constexpr int largestSide = 128;

// Placement gives up drawing after this many attempts and fills the rest in
// order; only fields packed to their capacity ever come near it.
constexpr long placementAttempts = 1'000'000;

// A safe covered cell's mine twin, or 0 when the cell cannot take a mine.
CellCode mineTwin(CellCode code)
{
    // Codes that already hold a mine (9, 20, 30, 40), and opened cells, fall to default and give
    // 0. A cell drawn twice is therefore skipped rather than counted twice.
    switch (code) {
    case Cell::Covered: return Cell::Mine;
    case Cell::FlaggedSafe: return Cell::FlaggedMine;
    case Cell::MarkedSafe: return Cell::MarkedMine;
    case Cell::PressedSafe: return Cell::PressedMine;
    default: return 0;
    }
}

} // namespace

void Game::startNewGame()
{
    // The clock is blanked and stopped first, so a game restarted mid-run shows no time and gets
    // no further ticks.
    resetClock(session_.counters);
    showClock();
    runClock(false);
    ++session_.gamesStarted;
    // An openedCount of 0 is what makes the next openCell place the mines.
    session_.openedCount = 0;
    session_.correctFlags = 0;
    view_.setBoardEnabled(true);
    view_.clearBoard();

    // Fields outside what the window offers are made playable rather than trusted.
    session_.columns = std::int16_t(std::clamp<int>(session_.columns, 0, largestSide));
    session_.rows = std::int16_t(std::clamp<int>(session_.rows, 0, largestSide));
    // Mines are clamped after the sides because capacity depends on them: a 9 x 9 field takes at
    // most 8 * 8 = 64 mines, and a side of 0 or 1 gives a capacity of 0.
    session_.mines = std::int16_t(
        std::clamp<int>(session_.mines, 0, FieldLimits::mineCapacity(session_.columns, session_.rows)));

    // A side of 0 still yields a 1 x 1 board, since Board raises sides below 1, but inField uses
    // the session's 0 and keeps every cell out.
    session_.board = Board(session_.columns, session_.rows);
    setMineCounter(session_.counters, session_.mines);
    view_.showMineCounter(mineCounterText(session_.counters));
}

void Game::layOutAndStart()
{
    // The window is fitted to the new size before the new game draws its covered field.
    view_.layoutForField(session_.columns, session_.rows);
    startNewGame();
}

void Game::selectLevel(Level level)
{
    const auto fixed = fixedLevel(level);
    // An unknown or custom level returns here, so the current game and field are left untouched.
    if (!fixed)
        return;
    session_.columns = fixed->size.columns;
    session_.rows = fixed->size.rows;
    session_.mines = fixed->size.mines;
    session_.level = level;
    layOutAndStart();
}

void Game::selectCustomField(FieldSize size)
{
    session_.columns = size.columns;
    session_.rows = size.rows;
    session_.mines = size.mines;
    session_.level = Levels::Custom;
    layOutAndStart();
}

void Game::setOptions(GameOptions options)
{
    session_.options = options;
}

void Game::setUpBoard(Level level, const Board& board)
{
    session_.level = level;
    session_.columns = std::int16_t(board.columns());
    session_.rows = std::int16_t(board.rows());
    // This starts a new game first, which replaces the board with a covered one. The given cells
    // are copied in only afterwards, or they would be wiped.
    layOutAndStart();

    session_.board = board;
    int mines = 0;
    int opened = 0;
    int flags = 0;
    int correctFlags = 0;
    for (int r = 1; r <= board.rows(); ++r) {
        for (int c = 1; c <= board.columns(); ++c) {
            const CellCode code = board.at(c, r);
            // isMine includes Exploded, so a board taken over after a loss still counts its
            // exploded mine.
            mines += Cell::isMine(code);
            opened += code >= Cell::Opened && code <= Cell::OpenedMax;
            flags += code == Cell::FlaggedMine || code == Cell::FlaggedSafe;
            correctFlags += code == Cell::FlaggedMine;
        }
    }
    session_.mines = std::int16_t(mines);
    session_.openedCount = std::int16_t(opened);
    session_.correctFlags = std::int16_t(correctFlags);
    // The counter is mines minus all flags, right or wrong: 10 mines with 3 flags, one of them on
    // a safe cell, shows 7 while correctFlags is 2.
    setMineCounter(session_.counters, mines - flags);
    view_.showMineCounter(mineCounterText(session_.counters));
}

void Game::startClock(bool showFirstSecond)
{
    // A running clock is left alone, so later presses neither reset nor restart it.
    if (session_.counters.clockRunning)
        return;
    if (showFirstSecond) {
        // The count starts at 1 here and later ticks go on from it.
        session_.counters.clockSeconds = 1;
        showClock();
    }
    runClock(true);
}

void Game::tickClock()
{
    ::tickClock(session_.counters);
    showClock();
}

void Game::runClock(bool running)
{
    session_.counters.clockRunning = running;
    view_.runClock(running);
}

void Game::showClock()
{
    view_.showClock(clockText(session_.counters));
}

void Game::addToMineCounter(int delta)
{
    ::addToMineCounter(session_.counters, delta);
    view_.showMineCounter(mineCounterText(session_.counters));
}

void Game::placeMines(int column, int row)
{
    Board& board = session_.board;
    // Capped at capacity: 64 mines asked for on an 8 x 8 field place at most 49.
    const int target = std::min<int>(session_.mines, FieldLimits::mineCapacity(session_.columns, session_.rows));
    int placed = 0;
    int flaggedMines = 0;

    // Marks set before the first uncovering keep their meaning on a mine:
    // a flag becomes a flag on a mine, a question mark one on a mine.
    auto tryCell = [&](int c, int r) {
        // Keeping the first cell's whole column and row free is what gives capacity (columns - 1)
        // x (rows - 1). On 8 x 8 a first click at (3, 5) leaves 7 * 7 = 49 cells, and the clicked
        // cell itself never receives a mine.
        if (c == column || r == row)
            return;
        const CellCode twin = mineTwin(board.at(c, r));
        if (twin == 0)
            return;
        board.set(c, r, twin);
        ++placed;
        // A flag set before the first uncovering that lands on a new mine becomes a correct flag.
        if (twin == Cell::FlaggedMine)
            ++flaggedMines;
    };

    // A draw that hits the excluded column or row, or a cell already mined, uses up an attempt but
    // places nothing.
    for (long attempt = 0; placed < target && attempt < placementAttempts; ++attempt) {
        const int c = random_.draw(session_.columns);
        const int r = random_.draw(session_.rows);
        tryCell(c, r);
    }
    // Whatever the draws left unplaced is filled in row order, skipping the same cells as above.
    for (int r = 1; r <= session_.rows && placed < target; ++r) {
        for (int c = 1; c <= session_.columns && placed < target; ++c)
            tryCell(c, r);
    }
    // Flags still on safe cells stay FlaggedSafe, so the correct flags are exactly those that
    // turned into FlaggedMine.
    session_.correctFlags = std::int16_t(flaggedMines);
}

int Game::uncoverCell(int column, int row)
{
    int count = 0;
    for (const CellOffset& offset : neighbourRing) {
        const int c = column + offset.column;
        const int r = row + offset.row;
        // Flagged, marked and pressed mines count as neighbours; an Exploded one does not.
        if (session_.inField(c, r) && Cell::countsAsMine(session_.board.at(c, r)))
            ++count;
    }
    // The code records the count: three neighbouring mines give 10 + 3 = 13.
    session_.board.set(column, row, CellCode(Cell::Opened + count));
    ++session_.openedCount;
    return count;
}

void Game::openCell(int column, int row)
{
    // Flag, mark and pressed codes are all at least Opened, so this one test also skips them.
    if (!session_.inField(column, row) || session_.board.at(column, row) >= Cell::Opened)
        return;
    // The mines are placed around this first cell, so the first click can never land on a mine.
    if (session_.openedCount == 0)
        placeMines(column, row);

    if (session_.board.at(column, row) == Cell::Mine) {
        // The exploded picture is drawn before the loss, because loseGame's sweep draws only Mine
        // and MarkedMine cells and so leaves this one as it is.
        view_.drawCell(column, row, CellPictures::ExplodedMine);
        session_.board.set(column, row, Cell::Exploded);
        loseGame();
        return;
    }

    revealCell(column, row);
    // Win once every safe cell is open: 8 x 8 with 10 mines wins at 54 opened cells.
    if (session_.openedCount == session_.safeCells())
        winGame();
}

void Game::floodOpen(int column, int row)
{
    // Unlike openCell, this places no mines and checks for neither a loss nor a win.
    if (!session_.inField(column, row) || session_.board.at(column, row) >= Cell::Opened)
        return;
    revealCell(column, row);
}

void Game::revealCell(int column, int row)
{
    const int count = uncoverCell(column, row);
    view_.drawCell(column, row, CellPicture(count));
    // An empty cell has no mines around it, so its neighbours are opened as well.
    if (count == 0)
        floodNeighbours(column, row);
}

// Depth-first in ring order, exactly as the mutual recursion of floodOpen
// and floodNeighbours would go, but on an explicit stack so that a chain
// across a whole field needs no deep call stack.
void Game::floodNeighbours(int column, int row)
{
    struct Frame {
        int column;
        int row;
        std::size_t next;
    };
    std::vector<Frame> stack{{column, row, 0}};
    while (!stack.empty()) {
        // The frame is read and advanced before push_back, which may move the stack; frame is not
        // touched after the push.
        Frame& frame = stack.back();
        if (frame.next == neighbourRing.size()) {
            stack.pop_back();
            continue;
        }
        const CellOffset offset = neighbourRing[frame.next++];
        const int c = frame.column + offset.column;
        const int r = frame.row + offset.row;
        // Only codes below Mine pass, which means only Covered: mines, opened cells, flags, marks
        // and pressed cells are never uncovered by a flood.
        if (!session_.inField(c, r) || session_.board.at(c, r) >= Cell::Mine)
            continue;
        const int count = uncoverCell(c, r);
        view_.drawCell(c, r, CellPicture(count));
        // A new frame starts its own ring at 0, so its whole chain is finished before the parent
        // moves to its next neighbour.
        if (count == 0)
            stack.push_back({c, r, 0});
    }
}

void Game::chordBlock(int column, int row, BlockMode mode)
{
    // Open is the release's own decision; asked for from outside it would
    // uncover a block whatever its flags.
    if (mode != BlockMode::Press && mode != BlockMode::Release && mode != BlockMode::Cancel)
        return;
    if (!session_.inField(column, row))
        return;

    Board& board = session_.board;
    std::array<CellOffset, 9> pressedCells{};
    std::size_t pressedCount = 0;
    int flagsOnMines = 0;
    int flagsOnSafe = 0;
    for (const CellOffset& offset : chordBlockOrder) {
        const int c = column + offset.column;
        const int r = row + offset.row;
        if (!session_.inField(c, r))
            continue;
        const CellCode code = board.at(c, r);
        if (mode == BlockMode::Press) {
            // Press pushes down covered cells (0 and 9) and question marks; flags and opened cells
            // stay up.
            if (code < Cell::Opened || code == Cell::MarkedMine || code == Cell::MarkedSafe)
                pressedCells[pressedCount++] = {c, r};
        } else {
            // Release and Cancel collect the cells the press pushed down and count the flags.
            // Press counts no flags, so it never fails and never opens.
            if (code == Cell::PressedMine || code == Cell::PressedSafe)
                pressedCells[pressedCount++] = {c, r};
            else if (code == Cell::FlaggedMine)
                ++flagsOnMines;
            else if (code == Cell::FlaggedSafe)
                ++flagsOnSafe;
        }
    }

    // For an opened centre this is its number (13 gives 3). Any other centre gives a number the
    // flags cannot match, such as -10 for a covered one.
    const int number = board.at(column, row) - Cell::Opened;
    bool failed = false;
    // Failure needs the flag count to equal the number while at least one flag is on a safe cell.
    // A 2 with one flag on a mine and one on a safe cell fails when judgeFlags is on.
    if (flagsOnSafe > 0 && flagsOnMines + flagsOnSafe == number && session_.options.judgeFlags)
        failed = true;
    else if (flagsOnMines > 0 && flagsOnMines == number && mode != BlockMode::Cancel)
        mode = BlockMode::Open;

    for (std::size_t i = 0; i < pressedCount; ++i) {
        const auto [c, r] = pressedCells[i];
        const CellCode code = board.at(c, r);
        if (mode == BlockMode::Press) {
            view_.drawCell(c, r, Tile::Empty);
            // A pressed cell keeps its mine status; un-pressing at 668 yields Mine or Covered
            // whatever the cell held before the press.
            board.set(c, r, Cell::countsAsMine(code) ? Cell::PressedMine : Cell::PressedSafe);
        } else if (mode == BlockMode::Open && code == Cell::PressedSafe) {
            revealCell(c, r);
            // A win is checked after each reveal; returning skips the remaining pressed cells and
            // the loss check.
            if (session_.openedCount == session_.safeCells()) {
                winGame();
                return;
            }
        } else {
            // Un-pressing. An Open never meets a pressed mine, since every
            // mine around the number is flagged; should one be left over
            // from an unmatched press, it is covered again, never opened.
            view_.drawCell(c, r, Tile::Covered);
            board.set(c, r, code == Cell::PressedMine ? Cell::Mine : Cell::Covered);
        }
    }

    // Only a Release loses. A Cancel with failing flags just un-presses the block.
    if (failed && mode == BlockMode::Release)
        loseGame();
}

void Game::cycleFlag(int column, int row)
{
    if (!session_.inField(column, row))
        return;
    Board& board = session_.board;
    const CellCode code = board.at(column, row);

    // Only covered codes (0 and 9) take a flag, and each flag lowers the counter by one.
    if (code < Cell::Opened) {
        view_.drawCell(column, row, Tile::Flag);
        addToMineCounter(-1);
        if (code == Cell::Mine) {
            board.set(column, row, Cell::FlaggedMine);
            ++session_.correctFlags;
        } else {
            board.set(column, row, Cell::FlaggedSafe);
        }
        // The win counts correct flags only. With 10 mines, 10 correct flags and 2 wrong ones,
        // winGame shows the 2 crossed out, and the counter of -2 reaches the message.
        if (session_.correctFlags == session_.mines)
            winGame();
    } else if (code == Cell::FlaggedMine || code == Cell::FlaggedSafe) {
        const bool mine = code == Cell::FlaggedMine;
        if (mine)
            --session_.correctFlags;
        view_.drawCell(column, row, Tile::Covered);
        if (session_.options.marks) {
            board.set(column, row, mine ? Cell::MarkedMine : Cell::MarkedSafe);
            view_.drawCell(column, row, CellPictures::QuestionMark);
        } else {
            board.set(column, row, mine ? Cell::Mine : Cell::Covered);
        }
        // The counter comes back in both branches, because a question mark takes nothing from it.
        addToMineCounter(1);
    } else if (code == Cell::MarkedMine || code == Cell::MarkedSafe) {
        // Going from a question mark back to covered leaves the counter alone.
        board.set(column, row, code == Cell::MarkedMine ? Cell::Mine : Cell::Covered);
        view_.drawCell(column, row, Tile::Covered);
    }
}

void Game::winGame()
{
    // Redraws are held so the whole sweep shows at once.
    view_.holdRedraw(true);
    Board& board = session_.board;
    for (int r = 1; r <= session_.rows; ++r) {
        for (int c = 1; c <= session_.columns; ++c) {
            const CellCode code = board.at(c, r);
            if (code == Cell::Mine || code == Cell::MarkedMine) {
                view_.drawCell(c, r, Tile::Flag);
                // Remaining unflagged mines are flagged and counted off. With 10 mines, 7 correct
                // flags and 2 wrong ones, the counter goes from 1 to -2, which is minus the wrong
                // flags.
                addToMineCounter(-1);
            } else if (code == Cell::Covered || code == Cell::MarkedSafe) {
                // Leftover safe cells are uncovered one by one, without flooding.
                const int count = uncoverCell(c, r);
                view_.drawCell(c, r, CellPicture(count));
            } else if (code == Cell::FlaggedSafe) {
                view_.drawCell(c, r, Tile::WrongFlag);
            }
        }
    }
    view_.holdRedraw(false);
    view_.setBoardEnabled(false);
    runClock(false);
    // mayBeRecord is true only on a fixed level, so a custom win never asks for a name.
    view_.endGame({true, winMessage(session_.counters.minesLeft), winMessageTitle, MessageStyle::Information,
                   session_.level, session_.counters.clockSeconds, fixedLevel(session_.level).has_value()});
}

void Game::loseGame()
{
    const Board& board = session_.board;
    for (int r = 1; r <= session_.rows; ++r) {
        for (int c = 1; c <= session_.columns; ++c) {
            const CellCode code = board.at(c, r);
            // Wrong flags and question marks on safe cells are crossed out. Unflagged and
            // question-marked mines are shown, while correct flags and the exploded mine keep
            // their pictures.
            if (code == Cell::FlaggedSafe || code == Cell::MarkedSafe)
                view_.drawCell(c, r, Tile::WrongFlag);
            else if (code == Cell::Mine || code == Cell::MarkedMine)
                view_.drawCell(c, r, Tile::Mine);
        }
    }
    runClock(false);
    // Releasing any hold lets the swept pictures show before endGame's message.
    view_.holdRedraw(false);
    view_.endGame({false, loseMessageText, defaultMessageTitle, MessageStyle::Plain, session_.level,
                   session_.counters.clockSeconds, false});
    view_.setBoardEnabled(false);
}

std::string winMessage(int mineCounter)
{
    std::string middle;
    // Only a negative counter, meaning wrong flags, adds the middle part, written as a positive
    // count: -2 is written as 2.
    if (mineCounter < 0)
        middle = "但您还有" + numberToText(-double(mineCounter)) + "处标记地雷错误，\r\n望";
    return "祝贺您！本局胜利了！" + middle + "再接再励，再创辉煌。";
}

double recordSeconds(std::string_view record)
{
    // Any fraction of the leading number is dropped: 37.9 reads as 37.
    return std::trunc(textToNumber(record));
}

bool isNewBestTime(double bestSeconds, int seconds)
{
    // A record that read as 0 (missing or damaged) is beaten by any time.
    return numberGreater(bestSeconds, seconds) || numbersEqual(bestSeconds, 0);
}
