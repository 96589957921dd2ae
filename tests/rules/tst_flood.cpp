// Flood fill: depth-first in ring order, round marks, one win test after it.
#include "rules/game.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QTest>

#include <random>
#include <set>
#include <utility>
#include <vector>

// Checks how Game floods the cells around an empty cell, using a RecordingView that logs every
// call the game makes. Small fixed layouts pin the exact draw order and the final board. A 30 x 16
// field with one mine checks that one long chain draws each of the 479 safe cells exactly once.
// Randomized fields compare the flood with a breadth-first reference search. Other cases check
// that the win comes once and only after the last flood draw, and that floodOpen called on a cell
// outside the field, already uncovered, marked or pressed logs nothing and leaves the board
// unchanged.
class FloodTest : public QObject {
    Q_OBJECT

private slots:
    void depthFirstInRingOrder_data();
    void depthFirstInRingOrder();
    void winTestRunsOnceAfterTheFlood();
    void floodAcrossAlmostTheWholeField_data();
    void floodAcrossAlmostTheWholeField();
    void floodUncoversTheRegionAndItsBorder();
    void floodOpenIgnoresCellsItMustNotTouch_data();
    void floodOpenIgnoresCellsItMustNotTouch();
};

// Each row gives the layout text one string per row, the clicked column and row, the expected draw
// entries in order as "drawTile column,row value", and the board text expected afterwards.
void FloodTest::depthFirstInRingOrder_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QStringList>("board");

    // Each cell's ring is finished depth-first before the next ring cell:
    // from (2,2) the flood goes west, then round the top to the east side,
    // and only then down to (2,3).
    QTest::newRow("open field")
        << QStringList{"o...", "....", "...*"} << 2 << 2
        << QStringList{"drawTile 2,2 0", "drawTile 1,2 0", "drawTile 2,1 0", "drawTile 3,1 0", "drawTile 4,1 0",
               "drawTile 4,2 1", "drawTile 3,2 1", "drawTile 2,3 0", "drawTile 1,3 0", "drawTile 3,3 1",
               "drawTile 4,3 10"}
        << QStringList{"0000", "0011", "001*"};
    // A flag and a question mark stay; the cells behind them are reached round them.
    QTest::newRow("round a flag and a question mark")
        << QStringList{"of...", ".q...", "....*"} << 1 << 3
        << QStringList{"drawTile 1,3 0", "drawTile 1,2 0", "drawTile 2,3 0", "drawTile 3,2 0", "drawTile 3,1 0",
               "drawTile 4,1 0", "drawTile 5,1 0", "drawTile 5,2 1", "drawTile 4,2 1", "drawTile 4,3 1",
               "drawTile 3,3 0"}
        << QStringList{"0f000", "0q011", "0001*"};
    // The mine at (3,2) gives every cell of column 2 a count of 1. The flood therefore opens
    // column 1 and that bordering column, then stops, so the pressed cell at (3,1) and everything
    // east of the mine stay as they were.
    QTest::newRow("pressed cells and numbers stop it")
        << QStringList{"o.p..", "..*..", "....."} << 1 << 3
        << QStringList{"drawTile 1,3 0", "drawTile 1,2 0", "drawTile 2,1 1", "drawTile 2,2 1", "drawTile 2,3 1"}
        << QStringList{"01p..", "01*..", "01..."};
}

// One click must produce exactly the listed draws in the listed order, so any change to the ring
// order or the recursion shows up here before it shows in the board.
void FloodTest::depthFirstInRingOrder()
{
    QFETCH(QStringList, layout);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QStringList, draws);
    QFETCH(QStringList, board);

    RecordingView view;
    Game game(view);
    layOutField(game, view, layout);
    // Goes through openCell, the player's entry point, rather than calling floodOpen directly.
    game.openCell(column, row);
    QCOMPARE(drawLog(view), draws);
    QCOMPARE(boardText(game), board);
}

// Clicking (2,2) on the open-field layout uncovers every safe cell, so the flood ends in a win.
void FloodTest::winTestRunsOnceAfterTheFlood()
{
    RecordingView view;
    Game game(view);
    layOutField(game, view, {"o...", "....", "...*"});
    game.openCell(2, 2);

    // Exactly one message means the win was reported once, not once per cell the flood opened.
    QCOMPARE(view.messages.size(), std::size_t(1));
    // Compares the message title with the text the game uses for a win.
    QCOMPARE(QString::fromStdString(view.messages.front().title), QStringLiteral("祝贺"));
    // The whole flood is drawn before the win starts its walk.
    const QStringList calls = callLog(view);
    // indexOf returns -1 when the entry is missing, so the check below rules that out before the
    // order is compared.
    const int lastFloodDraw = calls.indexOf(QStringLiteral("drawTile 3,3 1"));
    const int winStart = calls.indexOf(QStringLiteral("suspend"));
    QVERIFY(lastFloodDraw >= 0);
    QVERIFY(winStart > lastFloodDraw);
    // A second "suspend" would mean the win check ran more than once during the flood.
    QCOMPARE(calls.count(QStringLiteral("suspend")), 1);
    // The win needs the opened count to match the number of safe cells.
    QCOMPARE(int(game.session().openedCount), game.session().safeCells());
}

void FloodTest::floodAcrossAlmostTheWholeField_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    QTest::newRow("from the top-left corner") << 1 << 1;
    QTest::newRow("from the bottom-right corner") << 30 << 16;
    QTest::newRow("from the middle") << 15 << 8;
}

// Each data row starts from a corner or the middle, so the chain of openings crosses the field in
// different directions.
void FloodTest::floodAcrossAlmostTheWholeField()
{
    QFETCH(int, column);
    QFETCH(int, row);

    // One mine on 30 x 16: the first click floods all 479 safe cells, along
    // a chain that runs through nearly all of them.
    RecordingView view;
    Game game(view);
    // The view is attached before the field is selected, the same order used by the other tests
    // that build custom fields.
    view.attach(&game);
    game.selectCustomField({30, 16, 1});
    game.openCell(column, row);

    const GameSession& session = game.session();
    // 30 x 16 = 480 cells minus the one mine leaves 479 safe cells, and the first click opens all
    // of them.
    QCOMPARE(int(session.openedCount), 479);
    QCOMPARE(view.messages.size(), std::size_t(1));
    std::set<std::pair<int, int>> drawn;
    int floodDraws = 0;
    // Only the calls before the first HoldRedraw with a true value belong to the flood. That call
    // starts the win's walk, which draws cells again.
    for (const RecordingView::Call& call : view.calls()) {
        if (call.kind == RecordingView::Kind::HoldRedraw && call.value)
            break; // the win's walk starts
        if (call.kind == RecordingView::Kind::DrawCell) {
            ++floodDraws;
            drawn.insert({call.column, call.row});
        }
    }
    // 479 draws covering 479 distinct cells means no cell was drawn twice and none was left out.
    QCOMPARE(floodDraws, 479);
    QCOMPARE(int(drawn.size()), 479);
}

void FloodTest::floodUncoversTheRegionAndItsBorder()
{
    // Against a plain breadth-first search on random fields with random marks:
    // the flood uncovers the connected cells without mines around them that
    // carry no mark, plus every cell bordering them, each drawn once.
    std::mt19937 random(20260101);
    // Counts the trials that found a start cell. Trials without one are skipped.
    int floods = 0;
    for (int trial = 0; trial < 300; ++trial) {
        RecordingView view;
        Game game(view);
        view.attach(&game);
        // Columns range from 8 to 30, rows from 8 to 16, and mines from 1 to an eighth of the
        // cells. An 8 x 8 field, for example, gets 1 to 8 mines.
        const auto columns = std::int16_t(std::uniform_int_distribution(8, 30)(random));
        const auto rows = std::int16_t(std::uniform_int_distribution(8, 16)(random));
        const auto mines = std::int16_t(std::uniform_int_distribution(1, columns * rows / 8)(random));
        game.selectCustomField({columns, rows, mines});
        const GameSession& session = game.session();
        // Advancing the game's generator by the trial number makes successive trials draw from
        // different points of its sequence.
        for (int i = 0; i < trial; ++i) // the game's own sequence moves on
            game.random().next();

        // The first uncovering places the mines; then some cells get marks.
        game.openCell(std::uniform_int_distribution(1, int(session.columns))(random),
            std::uniform_int_distribution(1, int(session.rows))(random));
        // Each cell gets one cycleFlag call with a probability of 0.1. These random marks act as
        // walls that the flood must go around.
        std::bernoulli_distribution marked(0.1);
        for (int r = 1; r <= session.rows; ++r) {
            for (int c = 1; c <= session.columns; ++c) {
                if (marked(random))
                    game.cycleFlag(c, r);
            }
        }

        // The reference count of mines around a cell. Neighbours outside the field are skipped,
        // and a neighbour counts when its code is a mine whether or not it is marked.
        auto countAround = [&](int c, int r) {
            int count = 0;
            for (const CellOffset& offset : neighbourRing) {
                const int nc = c + offset.column;
                const int nr = r + offset.row;
                count += session.inField(nc, nr) && Cell::countsAsMine(session.board.at(nc, nr));
            }
            return count;
        };
        std::vector<std::pair<int, int>> starts;
        for (int r = 1; r <= session.rows; ++r) {
            for (int c = 1; c <= session.columns; ++c) {
                // Candidate starts must be exactly Covered, which excludes marked or opened cells,
                // and must have no mine around them, so opening one always floods.
                if (session.board.at(c, r) == Cell::Covered && countAround(c, r) == 0)
                    starts.push_back({c, r});
            }
        }
        if (starts.empty())
            continue;
        const auto [startColumn, startRow] = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random)];

        // Breadth-first reference search. Every cell reached goes into the expected set, but only
        // cells with a count of 0 spread further. A neighbour joins only if it is plain Covered,
        // and insert().second keeps each cell from being queued twice.
        std::set<std::pair<int, int>> expected{{startColumn, startRow}};
        std::vector<std::pair<int, int>> queue{{startColumn, startRow}};
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const auto [c, r] = queue[next];
            if (countAround(c, r) != 0)
                continue;
            for (const CellOffset& offset : neighbourRing) {
                const int nc = c + offset.column;
                const int nr = r + offset.row;
                if (session.inField(nc, nr) && session.board.at(nc, nr) == Cell::Covered
                    && expected.insert({nc, nr}).second)
                    queue.push_back({nc, nr});
            }
        }

        ++floods;
        const int openedBefore = session.openedCount;
        // Clearing the log drops the calls from setup and marking, so only this flood's calls are
        // checked.
        view.clearLog();
        game.openCell(startColumn, startRow);

        std::set<std::pair<int, int>> drawn;
        int draws = 0;
        for (const RecordingView::Call& call : view.calls()) {
            if (call.kind == RecordingView::Kind::HoldRedraw && call.value)
                break;
            if (call.kind == RecordingView::Kind::DrawCell) {
                ++draws;
                drawn.insert({call.column, call.row});
                // A drawn value must equal the reference count, and the stored code must be Opened
                // plus that count. A cell with 2 mines around it, for example, holds Opened + 2.
                QCOMPARE(call.value, countAround(call.column, call.row));
                QCOMPARE(int(session.board.at(call.column, call.row)), Cell::Opened + call.value);
            }
        }
        // Matching sets plus a draw count equal to the set size means each expected cell was drawn
        // exactly once. The opened count must grow by the same amount.
        QCOMPARE(drawn, expected);
        QCOMPARE(draws, int(expected.size()));
        QCOMPARE(int(session.openedCount), openedBefore + int(expected.size()));
    }
    // Requires that more than 100 of the 300 trials actually flooded, so the comparison is not
    // passing on a handful of cases.
    QVERIFY2(floods > 100, qPrintable(QStringLiteral("only %1 floods checked").arg(floods)));
}

// Coordinates 0 and 5 for columns, and 0 and 4 for rows, fall just outside the 4 x 3 layout. The
// last four rows hit the opened, flagged, question-marked and pressed cells of its top row.
void FloodTest::floodOpenIgnoresCellsItMustNotTouch_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    QTest::newRow("left of the field") << 0 << 2;
    QTest::newRow("above the field") << 2 << 0;
    QTest::newRow("right of the field") << 5 << 2;
    QTest::newRow("below the field") << 2 << 4;
    QTest::newRow("far away") << -100000 << 100000;
    QTest::newRow("uncovered") << 1 << 1;
    QTest::newRow("flag") << 2 << 1;
    QTest::newRow("question mark") << 3 << 1;
    QTest::newRow("pressed") << 4 << 1;
}

void FloodTest::floodOpenIgnoresCellsItMustNotTouch()
{
    QFETCH(int, column);
    QFETCH(int, row);

    RecordingView view;
    Game game(view);
    const QStringList layout{"ofqp", "....", "...*"};
    layOutField(game, view, layout);
    // Calls floodOpen directly, so each of these guards must hold inside the flood itself and not
    // only in openCell.
    game.floodOpen(column, row);
    QCOMPARE(callLog(view), QStringList());
    // The board text shows the layout's opened cell as its count 0. Every other cell must keep its
    // layout character.
    QCOMPARE(boardText(game), (QStringList{"0fqp", "....", "...*"}));
}

QTEST_GUILESS_MAIN(FloodTest)
#include "tst_flood.moc"
