// New games and the fixed levels.
#include "rules/game.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QTest>

// Checks how Game starts games: the session before any level is chosen, what selectLevel logs and
// stores for the three fixed levels, and that other level values change nothing. It also checks
// that starting a new game mid-game, or choosing a level after a mine was opened, resets the
// board, counters, clock and view. A RecordingView records the calls and the state the game pushes
// to it, so each test can compare them with what is expected.
class NewGameTest : public QObject {
    Q_OBJECT

private slots:
    void sessionBeforeTheFirstGame();
    void selectLevel_data();
    void selectLevel();
    void unknownLevelsAreIgnored_data();
    void unknownLevelsAreIgnored();
    void newGameInTheMiddleOfAGame();
    void newGameAfterTheEnd();
};

// Before any level is chosen, the board is a single cell holding code 0, and every count and
// counter is zero. judgeFlags starts on and marks starts off.
void NewGameTest::sessionBeforeTheFirstGame()
{
    RecordingView view;
    Game game(view);
    const GameSession& session = game.session();
    QCOMPARE(session.board.columns(), 1);
    QCOMPARE(session.board.rows(), 1);
    QCOMPARE(int(session.board.at(1, 1)), 0);
    QCOMPARE(int(session.level), 0);
    QCOMPARE(int(session.columns), 0);
    QCOMPARE(int(session.mines), 0);
    QCOMPARE(int(session.openedCount), 0);
    QCOMPARE(session.counters.minesLeft, 0);
    QCOMPARE(session.counters.clockSeconds, 0);
    QVERIFY(!session.counters.clockRunning);
    QVERIFY(session.options.judgeFlags);
    QVERIFY(!session.options.marks);
    // With no field yet, input finds no cell.
    game.openCell(1, 1);
    game.cycleFlag(1, 1);
    game.chordBlock(1, 1, BlockMode::Press);
    QCOMPARE(callLog(view), QStringList());
}

void NewGameTest::selectLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("counter");

    QTest::newRow("beginner") << 1 << 8 << 8 << "10";
    QTest::newRow("intermediate") << 2 << 16 << 16 << "40";
    QTest::newRow("expert") << 3 << 30 << 16 << "99";
}

// The three levels are expected to give 8 x 8 with 10 mines, 16 x 16 with 40, and 30 x 16 with 99.
// The counter shows the mine count.
void NewGameTest::selectLevel()
{
    QFETCH(int, level);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, counter);

    RecordingView view;
    Game game(view);
    view.attach(&game);
    // The level already in force starts a new game as well.
    for (int round = 0; round < 2; ++round) {
        view.clearLog();
        game.selectLevel(Level(level));
        // The clock is shown empty and stopped, the board is enabled and cleared, and the counter
        // is set last.
        QCOMPARE(callLog(view),
            (QStringList{"layoutForField", "clock ", "stopClock", "boardEnabled 1", "clearBoard", "counter " + counter}));
        QCOMPARE(view.checkedLevel, level);
        const GameSession& session = game.session();
        QCOMPARE(int(session.level), level);
        QCOMPARE(session.board.columns(), columns);
        QCOMPARE(session.board.rows(), rows);
        QCOMPARE(int(session.columns), columns);
        QCOMPARE(int(session.rows), rows);
        QCOMPARE(int(session.mines), counter.toInt());
        // All cells are covered, because mines are placed only at the first uncovering.
        QCOMPARE(countCells(game, Cell::Covered), columns * rows);
        game.openCell(1, 1);
    }
}

void NewGameTest::unknownLevelsAreIgnored_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("none") << 0;
    QTest::newRow("custom") << 10;
    QTest::newRow("four") << 4;
    QTest::newRow("negative") << -1;
}

// Starts a beginner game and opens a cell, then tries each out-of-range level. Nothing may be
// logged or changed, and the level stays 1.
void NewGameTest::unknownLevelsAreIgnored()
{
    QFETCH(int, level);
    RecordingView view;
    Game game(view);
    view.attach(&game);
    game.selectLevel(Levels::Beginner);
    game.openCell(4, 4);
    const QStringList board = boardText(game);
    view.clearLog();
    game.selectLevel(Level(level));
    QCOMPARE(callLog(view), QStringList());
    QCOMPARE(boardText(game), board);
    QCOMPARE(int(game.session().level), 1);
}

void NewGameTest::newGameInTheMiddleOfAGame()
{
    RecordingView view;
    Game game(view);
    view.attach(&game);
    game.selectLevel(Levels::Beginner);
    game.openCell(4, 4);
    const QStringList firstBoard = boardText(game);
    game.cycleFlag(1, 1);
    game.chordBlock(8, 8, BlockMode::Press);
    // Starting the clock and then ticking 24 more times must show "25".
    game.startClock(true);
    for (int tick = 1; tick < 25; ++tick)
        game.tickClock();
    QCOMPARE(view.clock, std::string("25"));
    const GameSession& session = game.session();
    const std::uint32_t games = session.gamesStarted;

    game.startNewGame();
    // The new game clears the clock text, stops the clock, and sets the counter back to the 10
    // beginner mines even though a flag was set.
    QCOMPARE(view.clock, std::string());
    QVERIFY(!view.clockRunning);
    QCOMPARE(view.counterText, std::string("10"));
    QCOMPARE(countCells(game, Cell::Covered), 64);
    // Every picture is back to covered, including the flagged cell and the pressed block at (8,8).
    QCOMPARE(pictureText(game, view), QStringList(8, QStringLiteral("########")));
    QCOMPARE(int(session.openedCount), 0);
    QCOMPARE(int(session.correctFlags), 0);
    QCOMPARE(session.counters.clockSeconds, 0);
    QCOMPARE(session.counters.minesLeft, 10);
    QCOMPARE(session.gamesStarted, games + 1); // the mouse forgets its buttons
    QVERIFY(view.messages.empty());

    // The next uncovering places a fresh set.
    game.openCell(4, 4);
    // The first game's field was replaced, and opening again places 10 new mines that give a
    // different board.
    QCOMPARE(countMineCells(game), 10);
    QVERIFY(boardText(game) != firstBoard);
}

// Opening the mine at (1,1) ends the game and disables the board. Selecting a level must enable it
// again and lay out a full, covered 8 x 8 field.
void NewGameTest::newGameAfterTheEnd()
{
    RecordingView view;
    Game game(view);
    layOutField(game, view, {"*..", ".o.", "..."}, Levels::Beginner);
    game.openCell(1, 1);
    QVERIFY(!view.boardEnabled);
    game.selectLevel(Levels::Beginner);
    QVERIFY(view.boardEnabled);
    QCOMPARE(countCells(game, Cell::Covered), 64);
    QCOMPARE(view.counterText, std::string("10"));
}

QTEST_GUILESS_MAIN(NewGameTest)
#include "tst_newgame.moc"
