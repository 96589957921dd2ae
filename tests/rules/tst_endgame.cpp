// The end of a game: the win and loss walks, the messages and the best time.
#include "rules/game.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QTest>

// Each slot sets up a game over a RecordingView, drives it and compares what the view was told.
class EndGameTest : public QObject {
    Q_OBJECT

private slots:
    void winWalk();
    void loseWalk();
    void uncoveringAMineLoses();
    void winByUncoveringFlagsTheMinesLeft();
    void winMessage_data();
    void winMessage();
    void bestTime_data();
    void bestTime();
};

namespace {

// The calls that end a game, without the drawing and the counter.
QStringList endingCalls(const RecordingView& view)
{
    QStringList calls;
    // Drawing and counter calls are dropped, so the order of the ending steps can be compared on
    // its own while drawLog checks the tiles.
    for (const RecordingView::Call& call : view.calls()) {
        switch (call.kind) {
        case RecordingView::Kind::HoldRedraw:
        case RecordingView::Kind::SetBoardEnabled:
        case RecordingView::Kind::Clock:
        case RecordingView::Kind::RunClock:
        case RecordingView::Kind::EndGame:
        case RecordingView::Kind::HallOfFame:
            calls << QString::fromStdString(RecordingView::describe(call));
            break;
        default:
            break;
        }
    }
    return calls;
}

// The clock run on to this many seconds, as its ticks would.
void tickTo(Game& game, int seconds)
{
    // Stops as soon as the count reaches seconds, so a target of 0 never ticks and leaves the
    // clock blank; tickTo(game, 57) ticks 57 times on a fresh game.
    while (game.session().counters.clockSeconds < seconds)
        game.tickClock();
}

} // namespace

void EndGameTest::winWalk()
{
    RecordingView view;
    Game game(view);
    // Three mines (one flagged) and two flags, one of them on a safe cell, leave the counter at 1
    // before the win.
    layOutField(game, view, {"*Qf.", "qFo.", "...."});
    tickTo(game, 57);
    view.clearLog();
    // Read after the setup so that only the repaints made by winGame itself are counted.
    const long repaints = view.repaints;
    game.winGame();

    // Row by row: mines not flagged get a flag, safe cells not uncovered are
    // uncovered (question marks too), a wrong flag is crossed out.
    QCOMPARE(drawLog(view),
        (QStringList{"drawTile 1,1 10", "drawTile 2,1 10", "drawTile 3,1 11", "drawTile 4,1 0", "drawTile 1,2 3",
            "drawTile 4,2 0", "drawTile 1,3 1", "drawTile 2,3 1", "drawTile 3,3 1", "drawTile 4,3 0"}));
    QCOMPARE(boardText(game), (QStringList{"*Qf0", "3F20", "1110"}));
    QCOMPARE(pictureText(game, view), (QStringList{"FFx0", "3F20", "1110"}));
    // Eight opened cells: the one opened in the layout plus the seven the walk uncovered.
    QCOMPARE(int(game.session().openedCount), 8);
    // The walk flags the two unflagged mines, taking the counter from 1 to -1; that -1 is the one
    // wrong flag the message reports.
    QCOMPARE(view.counterText, std::string("-1"));
    QCOMPARE(game.session().counters.minesLeft, -1);
    QCOMPARE(view.clock, std::string("57"));
    // Drawing is held and released around the walk, and the board is disabled and the clock
    // stopped before the message.
    QCOMPARE(endingCalls(view),
        (QStringList{"suspend", "resume", "boardEnabled 0", "stopClock",
            "message 祝贺|64|祝贺您！本局胜利了！但您还有1处标记地雷错误，\r\n望再接再励，再创辉煌。"}));
    QVERIFY(!view.messages.front().shownWhileSuspended);
    QVERIFY(!view.clockRunning);
    QVERIFY(!game.session().counters.clockRunning);
    QVERIFY(!view.boardEnabled);
    QCOMPARE(view.repaints, repaints + 1); // the whole walk shows at once
    QVERIFY(view.lastEnd.won);
    QCOMPARE(view.lastEnd.seconds, 57);
}

void EndGameTest::loseWalk()
{
    RecordingView view;
    Game game(view);
    // Four mines, one already exploded, with a wrong flag and a question mark on a safe cell.
    const QStringList layout{"*Qf.", "qFX.", "o..."};
    layOutField(game, view, layout);
    tickTo(game, 12);
    view.holdRedraw(true); // as the release that lost
    view.clearLog();
    const long repaints = view.repaints;
    game.loseGame();

    // Mines show, wrong marks are crossed out, flags on mines and the exploded
    // mine stay, covered safe cells stay covered; no code changes.
    QCOMPARE(drawLog(view),
        (QStringList{"drawTile 1,1 12", "drawTile 2,1 12", "drawTile 3,1 11", "drawTile 1,2 11"}));
    QCOMPARE(boardText(game), (QStringList{"*Qf.", "qFX.", "1..."}));
    // Question marks on mines show as mines, while the one on a safe cell is crossed out like the
    // wrong flag; the board text differs from the layout only in showing the opened cell's count.
    QCOMPARE(pictureText(game, view), (QStringList{"**x#", "xF!#", "1###"}));
    QCOMPARE(view.counterText, std::string("2")); // four mines, two flags: untouched
    QCOMPARE(view.clock, std::string("12"));
    // Here the caller started the hold, so loseGame only ends it (a resume with no suspend), and
    // the message comes before the board is disabled.
    QCOMPARE(endingCalls(view),
        (QStringList{"stopClock", "resume", "message 信息：|0|您个大笨蛋！踩中地雷了！！！", "boardEnabled 0"}));
    QVERIFY(!view.messages.front().shownWhileSuspended);
    QCOMPARE(view.repaints, repaints + 1);
    QVERIFY(!view.lastEnd.won);
    // A lost game does not offer a best time.
    QVERIFY(!view.lastEnd.mayBeRecord);
    QCOMPARE(view.lastEnd.seconds, 12);
}

void EndGameTest::uncoveringAMineLoses()
{
    RecordingView view;
    Game game(view);
    layOutField(game, view, {"*..", ".o.", "..*"}, Levels::Beginner);
    game.openCell(1, 1);
    // After the exploded cell's own call, only the other mine is drawn.
    QCOMPARE(drawLog(view), (QStringList{"explodedMine 1,1", "drawTile 3,3 12"}));
    QCOMPARE(boardText(game), (QStringList{"X..", ".2.", "..*"}));
    QCOMPARE(view.messages.size(), std::size_t(1));
    // A loss calls no hall of fame.
    QVERIFY(view.hallOfFameCalls.empty());
    QVERIFY(!view.boardEnabled);
}

void EndGameTest::winByUncoveringFlagsTheMinesLeft()
{
    RecordingView view;
    Game game(view);
    layOutField(game, view, {"*Q", "o."});
    // Two unflagged mines, so the counter starts at 2.
    QCOMPARE(view.counterText, std::string("2"));
    game.openCell(2, 2);
    QCOMPARE(boardText(game), (QStringList{"*Q", "22"}));
    QCOMPARE(pictureText(game, view), (QStringList{"FF", "22"}));
    // Opening the last safe cell wins, and the walk's two flags bring the counter from 2 to 0, so
    // the message has no wrong-flag part.
    QCOMPARE(view.counterText, std::string("0"));
    QCOMPARE(view.messages.size(), std::size_t(1));
    QCOMPARE(view.messages.front().text, std::string("祝贺您！本局胜利了！再接再励，再创辉煌。"));
}

void EndGameTest::winMessage_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("message");

    const QString plain = QStringLiteral("祝贺您！本局胜利了！再接再励，再创辉煌。");
    QTest::newRow("no wrong flag") << 0 << plain;
    QTest::newRow("one wrong flag") << -1 << "祝贺您！本局胜利了！但您还有1处标记地雷错误，\r\n望再接再励，再创辉煌。";
    QTest::newRow("twelve wrong flags") << -12
                                        << "祝贺您！本局胜利了！但您还有12处标记地雷错误，\r\n望再接再励，再创辉煌。";
    // Only a counter below zero adds the middle part, with its size as the count: -12 reports 12.
    QTest::newRow("a counter above 0 has no middle part") << 3 << plain;
}

void EndGameTest::winMessage()
{
    QFETCH(int, counter);
    QFETCH(QString, message);
    // The leading :: picks the free function rather than this slot.
    QCOMPARE(QString::fromStdString(::winMessage(counter)), message);
}

void EndGameTest::bestTime_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("record"); // a null text: nothing stored
    QTest::addColumn<QString>("clock");
    QTest::addColumn<bool>("hallOfFame");

    // For a fixed level, hallOfFame is expected only when the clock is strictly below the stored
    // number: 10 against 10 fails, 10 against 11 passes.
    QTest::newRow("equal time") << 1 << "10秒;甲" << "10" << false;
    QTest::newRow("one second less") << 1 << "11秒;甲" << "10" << true;
    QTest::newRow("one second more") << 1 << "9秒;甲" << "10" << false;
    // No stored text and an empty text act alike: any time is a new best.
    QTest::newRow("no record") << 2 << QString() << "300" << true;
    QTest::newRow("empty record") << 2 << "" << "300" << true;
    // A stored 0 or a text with no number does not block the entry either, even though a clock of
    // 1 is above 0.
    QTest::newRow("record reading 0") << 2 << "0秒;乙" << "1" << true;
    QTest::newRow("record without a number") << 3 << "佚名" << "1" << true;
    QTest::newRow("nobody's record, beaten") << 3 << "999秒;佚名" << "998" << true;
    QTest::newRow("nobody's record, equalled") << 3 << "999秒;佚名" << "999" << false;
    // 10.9 is cut to 10 before comparing, so a clock of 10 only equals it.
    QTest::newRow("a fraction is cut off first") << 1 << "10.9秒;甲" << "10" << false;
    QTest::newRow("full-width digits") << 1 << "１１秒;甲" << "10" << true;
    // A clock that never ticked reads 0 and beats 5.
    QTest::newRow("clock never ticked") << 1 << "5秒;甲" << "" << true;
    // A clock past 999 does not beat a stored 999.
    QTest::newRow("a clock beyond 999") << 1 << "999秒;佚名" << "1000" << false;
    QTest::newRow("custom level keeps no time") << 10 << "0秒;甲" << "1" << false;
    // Only the text before the first ';' is the time.
    QTest::newRow("name of digits and ';', equalled") << 1 << "10秒;1;2" << "10" << false;
    QTest::newRow("name of digits and ';', beaten") << 1 << "11秒;9;9" << "10" << true;
}

void EndGameTest::bestTime()
{
    QFETCH(int, level);
    QFETCH(QString, record);
    QFETCH(QString, clock);
    QFETCH(bool, hallOfFame);

    // The same record is stored under each of the three names, so whichever one the level reads
    // finds it.
    const char* names[] = {"初级", "中级", "高级"};
    RecordingView view;
    Game game(view);
    view.attach(&game);
    plantField(game, view, {"*..", "...", "..o"}, Level(level));
    // A null row leaves the records untouched, unlike the empty row, which stores an empty text.
    if (!record.isNull()) {
        for (const char* name : names)
            view.bestTimeRecords[name] = record.toStdString();
    }
    tickTo(game, clock.toInt());
    // The view's clock must match the row's text; an empty clock text means no tick happened.
    QCOMPARE(QString::fromStdString(view.clock), clock);
    view.clearLog();
    game.winGame();

    // The window reads the level's stored time only for a fixed level.
    QCOMPARE(view.lastEnd.mayBeRecord, level != Levels::Custom);
    QCOMPARE(int(view.lastEnd.level), level);
    QCOMPARE(view.lastEnd.seconds, clock.toInt());
    QStringList expected{"stopClock", "message 祝贺|64|祝贺您！本局胜利了！再接再励，再创辉煌。"};
    if (hallOfFame)
        expected << QStringLiteral("hallOfFame 1");
    const QStringList calls = endingCalls(view);
    // Compares from stopClock on, skipping the redraw hold and board disabling that come before
    // it.
    QCOMPARE(calls.mid(calls.indexOf(QStringLiteral("stopClock"))), expected);
}

QTEST_GUILESS_MAIN(EndGameTest)
#include "tst_endgame.moc"
