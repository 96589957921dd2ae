// The mine counter and the clock: their numbers and the texts they show.
#include "rules/counterclock.h"
#include "rules/game.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QTest>

// QTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name then runs once per row.
class CounterTextsTest : public QObject {
    Q_OBJECT

private slots:
    void addToMineCounter_data();
    void addToMineCounter();
    void tickClock_data();
    void tickClock();
    void resetClockBlanksAndStops();
};

void CounterTextsTest::addToMineCounter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("after");

    QTest::newRow("a flag placed") << "10" << -1 << "9";
    // The counter may go below zero once there are more flags than mines, and then shows a minus
    // sign.
    QTest::newRow("below zero") << "0" << -1 << "-1";
    QTest::newRow("further below") << "-2" << -1 << "-3";
    QTest::newRow("back to zero") << "-1" << 1 << "0";
    QTest::newRow("beyond the mines") << "99" << 1 << "100";
    // The counter before a first game: nothing shown, 0 counted.
    QTest::newRow("an empty label counts as 0") << "" << -1 << "-1";
}

void CounterTextsTest::addToMineCounter()
{
    QFETCH(QString, before);
    QFETCH(int, delta);
    QFETCH(QString, after);

    CounterClock counters;
    setMineCounter(counters, before.toInt());
    ::addToMineCounter(counters, delta);
    QCOMPARE(QString::fromStdString(mineCounterText(counters)), after);
    // The shown text and the stored number must agree after every change.
    QCOMPARE(counters.minesLeft, after.toInt());
}

void CounterTextsTest::tickClock_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("first tick after a right click") << "" << "1";
    QTest::newRow("second") << "1" << "2";
    QTest::newRow("past 999") << "999" << "1000";
    QTest::newRow("on and on") << "1000" << "1001";
    // The count must not wrap at 32767, the largest 16-bit signed value.
    QTest::newRow("past 16 bits") << "32767" << "32768";
}

void CounterTextsTest::tickClock()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    CounterClock counters;
    counters.clockSeconds = before.toInt();
    // The text is checked before the tick too, so a clock at 0 must show as empty, as the first
    // row's empty start requires.
    QCOMPARE(QString::fromStdString(clockText(counters)), before);
    ::tickClock(counters);
    QCOMPARE(QString::fromStdString(clockText(counters)), after);
    QCOMPARE(counters.clockSeconds, after.toInt());
}

void CounterTextsTest::resetClockBlanksAndStops()
{
    RecordedGame recorded;
    recorded.game.selectLevel(Levels::Beginner);
    // Starting the clock shows 1 by itself, so after the 40 ticks of the loop it reads 41.
    recorded.game.startClock(true);
    for (int tick = 1; tick < 41; ++tick)
        recorded.game.tickClock();
    QCOMPARE(recorded.view.clock, std::string("41"));
    recorded.view.clearLog();
    recorded.game.startNewGame();
    // A new game first sets the clock text to empty, then stops the clock; mid(0, 2) checks only
    // these first two calls.
    QCOMPARE(callLog(recorded.view).mid(0, 2), (QStringList{"clock ", "stopClock"}));
    QCOMPARE(recorded.game.session().counters.clockSeconds, 0);
    QVERIFY(!recorded.game.session().counters.clockRunning);
    QVERIFY(!recorded.view.clockRunning);
    QCOMPARE(recorded.view.clock, std::string());
}

QTEST_GUILESS_MAIN(CounterTextsTest)
#include "tst_countertexts.moc"
