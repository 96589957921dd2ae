// The game's pseudo-random sequence and the placement it drives.
#include "rules/game.h"
#include "rules/randomsequence.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QTest>

class RandomTest : public QObject {
    Q_OBJECT

private slots:
    void rawValuesFromFirstState_data();
    void rawValuesFromFirstState();
    void placementFollowsTheDraws_data();
    void placementFollowsTheDraws();
    void firstPlacementIsTheSameInEveryRun();
    void newGameContinuesTheSequence();
};

void RandomTest::rawValuesFromFirstState_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    // The generator's published first values.
    const int values[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    // Row i skips i draws and then expects values[i], so "value 1" checks the very first draw and
    // "value 10" the tenth.
    for (int i = 0; i < 10; ++i)
        QTest::addRow("value %d", i + 1) << i << values[i];
}

void RandomTest::rawValuesFromFirstState()
{
    QFETCH(int, index);
    QFETCH(int, value);
    // A fresh sequence for each row starts from the first state, which lets the table name
    // positions counted from the start.
    RandomSequence sequence;
    for (int i = 0; i < index; ++i)
        sequence.next();
    QCOMPARE(sequence.next(), value);
}

void RandomTest::placementFollowsTheDraws_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("mines");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QStringList>("mineCells");

    // Draws in pairs, column first: (41 % 8 + 1, 18467 % 8 + 1) = (2, 4),
    // then (7, 5), (2, 5), (7, 7), (2, 2), ...
    QTest::newRow("two mines, nothing rejected") << 8 << 8 << 2 << 1 << 1 << QStringList{"2,4", "7,5"};
    // With the first cell at (2,1), the draws (2,4) and (2,5) fall in its column and are not used,
    // so this row expects only (7,5) and (7,7).
    QTest::newRow("first cell's column and row rejected")
        << 8 << 8 << 2 << 2 << 1 << QStringList{"7,5", "7,7"};
    QTest::newRow("level 1 from the top-left corner") << 8 << 8 << 10 << 1 << 1
        << QStringList{"2,4", "7,5", "2,5", "7,7", "2,2", "4,7", "4,5", "8,5", "7,2", "5,7"};
    // The same draws taken modulo 30 and 16: 41 % 30 + 1 = 12 and 18467 % 16 + 1 = 4 give (12,4);
    // 6334 gives 5 and 26500 gives 5, so (5,5); 19169 gives 30 and 15724 gives 13, so (30,13).
    QTest::newRow("wide field") << 30 << 16 << 3 << 15 << 8 << QStringList{"12,4", "5,5", "30,13"};
}

void RandomTest::placementFollowsTheDraws()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, mines);
    QFETCH(int, firstColumn);
    QFETCH(int, firstRow);
    QFETCH(QStringList, mineCells);

    RecordingView view;
    Game game(view);
    view.attach(&game);
    game.selectCustomField({std::int16_t(columns), std::int16_t(rows), std::int16_t(mines)});
    // The mines are read only after the first open, because the expected cells depend on which
    // cell was opened first.
    game.openCell(firstColumn, firstRow);

    QStringList placed;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (Cell::isMine(game.session().board.at(c, r)))
                placed << QStringLiteral("%1,%2").arg(c).arg(r);
        }
    }
    // placed is collected in row order while the table lists mines in draw order, so both are
    // sorted and compared as sets.
    mineCells.sort();
    placed.sort();
    QCOMPARE(placed, mineCells);
}

void RandomTest::firstPlacementIsTheSameInEveryRun()
{
    RecordedGame first;
    RecordedGame second;
    // Two separate games, each with its own sequence from the first state, must give identical
    // boards after the same first open.
    for (RecordedGame* each : {&first, &second}) {
        each->game.selectLevel(Levels::Expert);
        each->game.openCell(11, 7);
    }
    QCOMPARE(boardText(first.game), boardText(second.game));
    QCOMPARE(countMineCells(first.game), 99);
}

void RandomTest::newGameContinuesTheSequence()
{
    // One sequence for the whole run: a second game draws on from where the
    // first stopped, so its mines lie elsewhere, and a second run repeats both.
    QStringList boards[2][2];
    // Each pass builds a new Game, so its sequence starts over; startNewGame inside a pass keeps
    // drawing from the same sequence.
    for (auto& run : boards) {
        RecordingView view;
        Game game(view);
        view.attach(&game);
        game.selectLevel(Levels::Intermediate);
        game.openCell(1, 1);
        run[0] = boardText(game);
        game.startNewGame();
        game.openCell(1, 1);
        run[1] = boardText(game);
    }
    // Within one run the second board must differ from the first, while the second run must repeat
    // both boards exactly.
    QVERIFY(boards[0][0] != boards[0][1]);
    QCOMPARE(boards[1][0], boards[0][0]);
    QCOMPARE(boards[1][1], boards[0][1]);
}

QTEST_GUILESS_MAIN(RandomTest)
#include "tst_random.moc"
