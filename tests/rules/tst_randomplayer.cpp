// Thousands of seeded games of random clicks and chords, and random garbage
// input, with the rules' invariants checked after every single call.
#include "rules/fieldsize.h"
#include "rules/game.h"
#include "rules/numbertext.h"
#include "tests/support/fieldtext.h"
#include "tests/support/gameinvariants.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/recordingview.h"
#include "ui/fieldmouse.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

class RandomPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void playedGamesKeepTheRules_data();
    void playedGamesKeepTheRules();
    void garbageInputIsHarmless();
};

namespace {

// uniform_int_distribution includes both ends, so pick(random, 0, 99) yields any of 100 values.
int pick(std::mt19937& random, int low, int high) { return std::uniform_int_distribution(low, high)(random); }
bool chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }

// A cell whose code satisfies wanted, or nothing.
template <typename Wanted>
std::optional<CellPosition> randomCell(const Game& game, std::mt19937& random, Wanted wanted)
{
    const GameSession& session = game.session();
    std::vector<CellPosition> cells;
    for (int r = 1; r <= session.rows; ++r) {
        for (int c = 1; c <= session.columns; ++c) {
            if (wanted(session.board.at(c, r)))
                cells.push_back({c, r});
        }
    }
    // An empty list gives nothing, and each caller then falls back to a random pixel near the
    // field.
    if (cells.empty())
        return std::nullopt;
    // Each matching cell is equally likely, whatever its position on the board.
    return cells[std::size_t(pick(random, 0, int(cells.size()) - 1))];
}

// A pixel in or just around the field.
int nearPixel(std::mt19937& random, int cells) { return pick(random, -20, cells * 16 + 20); }
// Cells are 16 pixels wide and numbered from 1, so cell 3 maps to a pixel from 32 to 47.
int pixelOf(int cell, std::mt19937& random) { return (cell - 1) * 16 + pick(random, 0, 15); }
// The cell of a pixel as the window works it out (negative pixels lie outside).
int cellOf(int pixel) { return cellOfPixel(pixel); }

} // namespace

void RandomPlayerTest::playedGamesKeepTheRules_data()
{
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("judgeFlags");
    QTest::addColumn<int>("firstSeed");

    // The four rows cover every combination of the two options, and each gets its own run of 600
    // seeds (1000 to 1599, 2000 to 2599, and so on), so no two rows share a seed.
    QTest::newRow("both options off") << false << false << 1000;
    QTest::newRow("marks on") << true << false << 2000;
    QTest::newRow("wrong-flag check on") << false << true << 3000;
    QTest::newRow("both options on") << true << true << 4000;
}

void RandomPlayerTest::playedGamesKeepTheRules()
{
    QFETCH(bool, marks);
    QFETCH(bool, judgeFlags);
    QFETCH(int, firstSeed);

    constexpr int games = 600;
    constexpr int actionsPerGame = 400;

    // One game object for the whole run: its own sequence runs on from game to game.
    RecordingView view;
    Game game(view);
    view.attach(&game);
    // The options are set once and stay in force for all 600 games of the row.
    game.setOptions({judgeFlags, marks});
    // The referee keeps its own record of the board and the view, checked after every call below.
    GameInvariants referee(game, view);
    const GameSession& session = game.session();
    int wins = 0;
    int losses = 0;

    for (int gameIndex = 0; gameIndex < games; ++gameIndex) {
        const int seed = firstSeed + gameIndex;
        // The test's own choices for this game depend only on its seed, which the failure message
        // names; the mine layout also depends on the games played before it.
        std::mt19937 random{std::uint32_t(seed)};
        // One game in ten uses a built-in level from 1 to 3; the rest use a random custom field
        // within the limits.
        if (chance(random, 0.1)) {
            game.selectLevel(Level(pick(random, 1, 3)));
        } else {
            const auto columns = std::int16_t(pick(random, FieldLimits::MinColumns, FieldLimits::MaxColumns));
            const auto rows = std::int16_t(pick(random, FieldLimits::MinRows, FieldLimits::MaxRows));
            const int capacity = FieldLimits::mineCapacity(columns, rows);
            // Half the fields anywhere up to full, half sparse enough to be won.
            const auto mines = std::int16_t(pick(random, 1, chance(random, 0.5) ? capacity : capacity / 6));
            game.selectCustomField({columns, rows, mines});
        }
        // The log, the stored records and the referee's baseline are reset for each board, so a
        // check never compares against the previous game.
        view.clearLog();
        view.bestTimeRecords.clear();
        referee.newBoard();
        // The size is read back from the session, because a built-in level sets it rather than the
        // numbers drawn above.
        const int columns = session.columns;
        const int rows = session.rows;

        std::string action;
        // Stops the whole test at the first fault, naming the game and the call.
#define VERIFY_RULES(pressedBlock)                                                                        \
    do {                                                                                                  \
        const std::string fault = referee.check(GameInvariants::Calls::AsTheMouseMakes, pressedBlock);                                      \
        if (!fault.empty()) {                                                                             \
            qInfo().noquote() << boardText(game).join(QLatin1Char('\n'));                                 \
            QFAIL(qPrintable(QStringLiteral("seed %1, %2: %3")                                            \
                                 .arg(seed)                                                               \
                                 .arg(QString::fromStdString(action), QString::fromStdString(fault)))); \
        }                                                                                                 \
    } while (false)

        // A game ends early once the view's board is disabled, which happens when the game is won
        // or lost.
        for (int step = 0; step < actionsPerGame && view.boardEnabled; ++step) {
            // Values 0 to 44 give a left click (45%), 45 to 69 a right click (25%), and 70 to 99 a
            // chord (30%).
            const int kind = pick(random, 0, 99);
            if (kind < 45) {
                // Left click, mostly on a covered cell that is safe.
                std::optional<CellPosition> cell;
                if (chance(random, 0.7))
                    cell = randomCell(game, random, [](CellCode code) { return code == Cell::Covered; });
                const int x = cell ? pixelOf(cell->column, random) : nearPixel(random, columns);
                const int y = cell ? pixelOf(cell->row, random) : nearPixel(random, rows);
                action = "left click at " + std::to_string(x) + "," + std::to_string(y);
                // Redraws are held back for the duration of the call, and the check runs only
                // after they are released.
                view.holdRedraw(true);
                // Left clicks are passed on even when the pixel lies outside the field, whereas
                // the right click below first checks that the cell is in the field.
                game.openCell(cellOf(x), cellOf(y));
                view.holdRedraw(false);
                VERIFY_RULES(std::nullopt);
            } else if (kind < 70) {
                // Right click, often on a mine so that wins by flags happen.
                std::optional<CellPosition> cell;
                // Half the right clicks aim at a covered mine, with or without a mark, so that
                // games can be won by flagging.
                if (chance(random, 0.5))
                    cell = randomCell(game, random,
                        [](CellCode code) { return code == Cell::Mine || code == Cell::MarkedMine; });
                const int x = cell ? pixelOf(cell->column, random) : nearPixel(random, columns);
                const int y = cell ? pixelOf(cell->row, random) : nearPixel(random, rows);
                action = "right click at " + std::to_string(x) + "," + std::to_string(y);
                view.holdRedraw(true);
                if (session.inField(cellOf(x), cellOf(y)))
                    game.cycleFlag(cellOf(x), cellOf(y));
                view.holdRedraw(false);
                VERIFY_RULES(std::nullopt);
            } else {
                // A chord: press, follow the pointer, release one button, then the other.
                std::optional<CellPosition> cell;
                // Most chords aim at an opened cell showing a number, since those are the cells a
                // chord can open around.
                if (chance(random, 0.6))
                    cell = randomCell(game, random,
                        [](CellCode code) { return code > Cell::Opened && code <= Cell::OpenedMax; });
                int x = cell ? pixelOf(cell->column, random) : nearPixel(random, columns);
                int y = cell ? pixelOf(cell->row, random) : nearPixel(random, rows);
                // The block expected to be shown pressed: the cell under the pointer, or nothing
                // when the pointer is outside the field.
                auto blockAt = [&](int px, int py) -> std::optional<CellPosition> {
                    if (!session.inField(cellOf(px), cellOf(py)))
                        return std::nullopt;
                    return CellPosition{cellOf(px), cellOf(py)};
                };
                action = "chord press at " + std::to_string(x) + "," + std::to_string(y);
                game.chordBlock(cellOf(x), cellOf(y), BlockMode::Press);
                VERIFY_RULES(blockAt(x, y));
                // Up to three pointer moves while the buttons are held; each one that reaches
                // another cell cancels the old block and presses the new one, in that order.
                for (int move = pick(random, 0, 3); move > 0; --move) {
                    // Seven moves in ten jitter the pointer by up to 20 pixels, roughly one cell
                    // either way; the rest jump anywhere near the field.
                    const int nextX = chance(random, 0.7) ? x + pick(random, -20, 20) : nearPixel(random, columns);
                    const int nextY = chance(random, 0.7) ? y + pick(random, -20, 20) : nearPixel(random, rows);
                    if (cellOf(nextX) == cellOf(x) && cellOf(nextY) == cellOf(y))
                        continue; // the mouse layer acts only when the pointer reaches another cell
                    action = "chord move to " + std::to_string(nextX) + "," + std::to_string(nextY);
                    game.chordBlock(cellOf(x), cellOf(y), BlockMode::Cancel);
                    VERIFY_RULES(std::nullopt);
                    x = nextX;
                    y = nextY;
                    game.chordBlock(cellOf(x), cellOf(y), BlockMode::Press);
                    VERIFY_RULES(blockAt(x, y));
                }
                action = "first chord release at " + std::to_string(x) + "," + std::to_string(y);
                view.holdRedraw(true);
                game.chordBlock(cellOf(x), cellOf(y), BlockMode::Release);
                view.holdRedraw(false);
                VERIFY_RULES(std::nullopt);
                // The first release may already end the game, and then the second release is
                // skipped.
                if (view.boardEnabled) {
                    // Three times in ten the second button is released somewhere else near the
                    // field.
                    if (chance(random, 0.3)) {
                        x = nearPixel(random, columns);
                        y = nearPixel(random, rows);
                    }
                    action = "second chord release at " + std::to_string(x) + "," + std::to_string(y);
                    view.holdRedraw(true);
                    game.chordBlock(cellOf(x), cellOf(y), BlockMode::Release);
                    view.holdRedraw(false);
                    VERIFY_RULES(std::nullopt);
                }
            }
        }
        // Only ended games are counted: one whose last message carries the title compared here
        // counts as a win, any other as a loss, and a game still running after 400 steps counts as
        // neither.
        if (!view.boardEnabled)
            (view.messages.back().title == "祝贺" ? wins : losses) += 1;
    }
    // The player must reach both endings often, or the checks above prove little.
    QVERIFY2(wins > games / 20 && losses > games / 5,
        qPrintable(QStringLiteral("%1 wins, %2 losses").arg(wins).arg(losses)));
    // The tally is printed even when the thresholds above pass, to show how close they were.
    qInfo("%d games: %d won, %d lost", games, wins, losses);
}

void RandomPlayerTest::garbageInputIsHarmless()
{
    constexpr int games = 300;
    constexpr int callsPerGame = 300;
    // Besides 0 and ±1, the list holds the limits of int and of a 16-bit integer together with the
    // values just past them.
    const int extremes[] = {INT_MIN, INT_MIN + 1, -65536, -32769, -32768, -17, -16, -15, -1, 0, 1,
        32767, 32768, 65535, 65536, INT_MAX - 1, INT_MAX};

    RecordingView view;
    Game game(view);
    view.attach(&game);
    GameInvariants referee(game, view);
    const GameSession& session = game.session();

    for (int gameIndex = 0; gameIndex < games; ++gameIndex) {
        // Seeds 9000 to 9299 do not overlap any seed used by the played games.
        const int seed = 9000 + gameIndex;
        std::mt19937 random{std::uint32_t(seed)};
        const bool marks = chance(random, 0.5);
        game.setOptions({chance(random, 0.5), marks});
        // Any field at all, also ones the window never offers.
        const auto level = Level(pick(random, -2, 12));
        // One field size in five is drawn from -40 to 40, so zero and negative sizes occur; the
        // rest stay in the usual range.
        const auto columns = std::int16_t(chance(random, 0.2) ? pick(random, -40, 40) : pick(random, 8, 30));
        const auto rows = std::int16_t(chance(random, 0.2) ? pick(random, -40, 40) : pick(random, 8, 16));
        // One mine count in five may be any 16-bit value; the rest range from -2 to 500.
        const auto mines = std::int16_t(chance(random, 0.2) ? pick(random, -32768, 32767) : pick(random, -2, 500));
        GameTestAccess::selectAnyField(game, level, {columns, rows, mines});
        view.clearLog();
        referee.newBoard();

        // A quarter of the numbers come from the extremes list, a quarter from anywhere in int,
        // and half from three cells beyond each edge: with 8 columns, from -3 to 11.
        auto anyNumber = [&](int cells, int scale) {
            switch (pick(random, 0, 3)) {
            case 0: return extremes[pick(random, 0, int(std::size(extremes)) - 1)];
            case 1: return pick(random, INT_MIN, INT_MAX);
            default: return pick(random, -3 * scale, (cells + 3) * scale);
            }
        };
        for (int call = 0; call < callsPerGame; ++call) {
            std::string action;
            switch (pick(random, 0, 2)) {
            case 0: {
                const int c = anyNumber(session.columns, 1);
                const int r = anyNumber(session.rows, 1);
                action = "openCell " + std::to_string(c) + "," + std::to_string(r);
                game.openCell(c, r);
                break;
            }
            case 1: {
                const int c = anyNumber(session.columns, 1);
                const int r = anyNumber(session.rows, 1);
                action = "cycleFlag " + std::to_string(c) + "," + std::to_string(r);
                game.cycleFlag(c, r);
                break;
            }
            default: {
                const int c = anyNumber(session.columns, 1);
                const int r = anyNumber(session.rows, 1);
                // The mode is any integer from -1 to 5, converted to BlockMode as it stands.
                const int mode = pick(random, -1, 5);
                action = "chordBlock " + std::to_string(c) + "," + std::to_string(r) + " mode "
                    + std::to_string(mode);
                game.chordBlock(c, r, BlockMode(mode));
                break;
            }
            }
            // The check is told that calls may come in any order, because these calls follow no
            // sequence the mouse layer would produce.
            const std::string fault = referee.check(GameInvariants::Calls::Any);
            if (!fault.empty())
                QFAIL(qPrintable(QStringLiteral("seed %1, %2: %3")
                                     .arg(seed)
                                     .arg(QString::fromStdString(action), QString::fromStdString(fault))));
        }
    }
}

QTEST_GUILESS_MAIN(RandomPlayerTest)
#include "tst_randomplayer.moc"
