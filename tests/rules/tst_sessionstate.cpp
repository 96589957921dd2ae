// The game's state after each action, read from the session alone: the
// counter and the clock, the counts, the options and the level, with no
// window and nothing read back from what was shown.
#include "rules/game.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QTest>

class SessionStateTest : public QObject {
    Q_OBJECT

private slots:
    void afterEachAction_data();
    void afterEachAction();
};

namespace {

// "counter 9, clock 2 running, opened 3, flags 1": the session in one line.
QString state(const GameSession& session)
{
    return QStringLiteral("counter %1, clock %2 %3, opened %4, flags %5")
        .arg(session.counters.minesLeft)
        .arg(session.counters.clockSeconds)
        .arg(session.counters.clockRunning ? QStringLiteral("running") : QStringLiteral("stopped"))
        .arg(session.openedCount)
        .arg(session.correctFlags);
}

// One action: "press" (a left press's clock start), "right" (a right
// release's), "tick", "open c,r", "flag c,r", "chord c,r" (press and
// release), "new", "marks" (the marks option on), "beginner", "custom".
void act(Game& game, const QString& action)
{
    const QStringList words = action.split(QLatin1Char(' '));
    const QStringList cell = words.size() > 1 ? words.at(1).split(QLatin1Char(',')) : QStringList{};
    const int column = cell.isEmpty() ? 0 : cell.at(0).toInt();
    const int row = cell.size() < 2 ? 0 : cell.at(1).toInt();
    const QString& verb = words.first();
    if (verb == QLatin1String("press"))
        game.startClock(true);
    else if (verb == QLatin1String("right"))
        game.startClock(false);
    else if (verb == QLatin1String("tick"))
        game.tickClock();
    else if (verb == QLatin1String("open"))
        game.openCell(column, row);
    else if (verb == QLatin1String("flag"))
        game.cycleFlag(column, row);
    else if (verb == QLatin1String("chord")) {
        game.chordBlock(column, row, BlockMode::Press);
        game.chordBlock(column, row, BlockMode::Release);
    } else if (verb == QLatin1String("new"))
        game.startNewGame();
    else if (verb == QLatin1String("marks"))
        game.setOptions({true, true});
    else if (verb == QLatin1String("beginner"))
        game.selectLevel(Levels::Beginner);
    else if (verb == QLatin1String("custom"))
        game.selectCustomField({9, 8, 7});
    else
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
}

} // namespace

void SessionStateTest::afterEachAction_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("states"); // the session after each action

    // On the planted field: 4 mines, 8 safe cells of which (2, 2) is uncovered.
    QTest::newRow("a left press, ticks, a flag and the win by uncovering")
        << QStringList{"press", "tick", "flag 1,1", "open 4,1", "open 1,3", "open 2,3", "open 3,3"}
        << QStringList{"counter 4, clock 1 running, opened 1, flags 0",
               "counter 4, clock 2 running, opened 1, flags 0",
               "counter 3, clock 2 running, opened 1, flags 1",
               "counter 3, clock 2 running, opened 5, flags 1", // a flood
               "counter 3, clock 2 running, opened 6, flags 1",
               "counter 3, clock 2 running, opened 7, flags 1",
               // The win flags the mines left: the counter shows none left.
               "counter 0, clock 2 stopped, opened 8, flags 1"};
    QTest::newRow("a right click starts the clock blank; the loss stops it")
        << QStringList{"right", "tick", "open 1,1"}
        << QStringList{"counter 4, clock 0 running, opened 1, flags 0",
               "counter 4, clock 1 running, opened 1, flags 0",
               "counter 4, clock 1 stopped, opened 1, flags 0"};
    QTest::newRow("more flags than mines take the counter below 0")
        << QStringList{"flag 3,1", "flag 3,2", "flag 4,3", "flag 1,1", "flag 2,1"}
        << QStringList{"counter 3, clock 0 stopped, opened 1, flags 0",
               "counter 2, clock 0 stopped, opened 1, flags 0",
               "counter 1, clock 0 stopped, opened 1, flags 1",
               "counter 0, clock 0 stopped, opened 1, flags 2",
               "counter -1, clock 0 stopped, opened 1, flags 3"};
    QTest::newRow("with marks a flag steps on to a question mark and gives its mine back")
        << QStringList{"marks", "flag 1,1", "flag 1,1", "flag 1,1"}
        << QStringList{"counter 4, clock 0 stopped, opened 1, flags 0",
               "counter 3, clock 0 stopped, opened 1, flags 1",
               "counter 4, clock 0 stopped, opened 1, flags 0",
               "counter 4, clock 0 stopped, opened 1, flags 0"};
    QTest::newRow("a chord on a number whose mines are flagged opens its block")
        << QStringList{"flag 1,1", "flag 2,1", "flag 1,2", "chord 2,2"}
        << QStringList{"counter 3, clock 0 stopped, opened 1, flags 1",
               "counter 2, clock 0 stopped, opened 1, flags 2",
               "counter 1, clock 0 stopped, opened 1, flags 3",
               "counter 1, clock 0 stopped, opened 6, flags 3"};
    QTest::newRow("a new game and a new level start afresh")
        << QStringList{"press", "tick", "flag 1,1", "new", "beginner", "custom"}
        << QStringList{"counter 4, clock 1 running, opened 1, flags 0",
               "counter 4, clock 2 running, opened 1, flags 0",
               "counter 3, clock 2 running, opened 1, flags 1",
               "counter 4, clock 0 stopped, opened 0, flags 0",
               "counter 10, clock 0 stopped, opened 0, flags 0",
               "counter 7, clock 0 stopped, opened 0, flags 0"};
}

void SessionStateTest::afterEachAction()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, states);

    RecordedGame recorded;
    plantField(recorded.game, recorded.view, {"**..", "*o..", "...*"});
    QCOMPARE(state(recorded.game.session()), QStringLiteral("counter 4, clock 0 stopped, opened 1, flags 0"));
    QStringList seen;
    for (const QString& action : actions) {
        act(recorded.game, action);
        seen << state(recorded.game.session());
    }
    QCOMPARE(seen, states);
    // What the window was told matches the state: nothing to read back.
    const GameSession& session = recorded.game.session();
    QCOMPARE(recorded.view.counterText, mineCounterText(session.counters));
    QCOMPARE(recorded.view.clock, clockText(session.counters));
    QCOMPARE(recorded.view.clockRunning, session.counters.clockRunning);
}

QTEST_GUILESS_MAIN(SessionStateTest)
#include "tst_sessionstate.moc"
