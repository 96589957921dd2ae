// The two-button block: press, cancel, release, open and the wrong-flag loss.
#include "rules/game.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"
#include "ui/fieldmouse.h"

#include <QTest>

#include <climits>

// Drives Game::chordBlock directly with cell coordinates, and through cellOfPixel for pixel
// positions, checking board text, pictures, draws and the end message.
class ChordTest : public QObject {
    Q_OBJECT

private slots:
    void chord_data();
    void chord();
    void pressHoldsTheBlockDown();
    void movingThePointerMovesTheBlock();
    void pixelsFindTheirCell_data();
    void pixelsFindTheirCell();
    void pointerOutsideTheFieldDoesNothing_data();
    void pointerOutsideTheFieldDoesNothing();
    void onlyPressReleaseAndCancelAreTaken_data();
    void onlyPressReleaseAndCancelAreTaken();
};

namespace {

// Actions such as "P2,2 R2,2 C3,1": Press, Release or Cancel on a cell.
// The view's log is cleared before the last one, so it holds only that one's
// calls; the last one runs with repaints held, as a release's does, and
// its repaints are returned.
long play(Game& game, RecordingView& view, const QString& actions)
{
    // Repaint count before the last action; the value returned is the difference.
    long repaints = 0;
    // SkipEmptyParts keeps doubled spaces from making empty tokens that at(0) would fail on.
    const QStringList tokens = actions.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens.at(i);
        // A token such as "P2,2" becomes "2,2" and then the column and row strings "2" and "2".
        const QStringList cell = token.mid(1).split(QLatin1Char(','));
        // Any first letter other than P or R is taken as a cancel.
        const BlockMode mode = token.at(0) == QLatin1Char('P') ? BlockMode::Press
            : token.at(0) == QLatin1Char('R')                  ? BlockMode::Release
                                                               : BlockMode::Cancel;
        const bool last = i == tokens.size() - 1;
        // Only the last action's draws and repaints are kept; earlier actions only set up the
        // block.
        if (last) {
            view.clearLog();
            view.holdRedraw(true);
            repaints = view.repaints;
        }
        game.chordBlock(cell.at(0).toInt(), cell.at(1).toInt(), mode);
        // Repaints made when the hold is released count toward the last action too.
        if (last)
            view.holdRedraw(false);
    }
    return view.repaints - repaints;
}

// The cells an action drew, in no particular order: what the player sees
// change is the pictures, not the order they were drawn in.
QStringList drawnCells(const RecordingView& view)
{
    // Sorted so that the expected lists need not follow the game's drawing order.
    QStringList draws = drawLog(view);
    draws.sort();
    return draws;
}

// Takes the list by value, so the caller's list is left as it was.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

QString outcome(const RecordingView& view)
{
    // No message means the game has not ended.
    if (view.messages.empty())
        return QString();
    // Any last title other than the winning one counts as a loss.
    return view.messages.back().title == "祝贺" ? QStringLiteral("won") : QStringLiteral("lost");
}

} // namespace

void ChordTest::chord_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<bool>("judgeFlags");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("lastDraws");

    // The 2 at column 2, row 2 has flags at (2,1) and (3,2), as many as its number.
    const QStringList twoFlagged{".F..", ".2F.", "q...", "...*"};
    // The 0 opened at (1,3) floods on into row 4, so the release draws (1,4), (2,4) and (3,4)
    // beyond the block.
    const QStringList twoFlaggedOpen{"1F2.", "12F.", "012.", "001*"};
    const QStringList twoFlaggedOpenPictures{"1F2#", "12F#", "012#", "001#"};
    QTest::newRow("a 2 with both mines flagged opens the block, floods included")
        << twoFlagged << true << "P2,2 R2,2" << twoFlaggedOpen << twoFlaggedOpenPictures << ""
        << QStringList{"drawTile 1,2 1", "drawTile 1,1 1", "drawTile 3,1 2", "drawTile 3,3 2", "drawTile 2,3 1",
               "drawTile 1,3 0", "drawTile 2,4 0", "drawTile 1,4 0", "drawTile 3,4 1"};
    // The first release already un-pressed the block, so the second draws nothing and repaints 0
    // times.
    QTest::newRow("the second release finds nothing pressed")
        << twoFlagged << true << "P2,2 R2,2 R2,2" << twoFlaggedOpen << twoFlaggedOpenPictures << ""
        << QStringList{};

    // The flag at (2,1) is on a safe cell while the mine at (1,3) has none, yet the flag count
    // still equals the 2.
    const QStringList wrongFlag{".f..", ".2F.", "*...", "...."};
    // The eight neighbours of (2,2) less its two flags give these six cells, each redrawn when the
    // block comes up.
    const QStringList unpressWrongFlagBlock{"drawTile 1,2 9", "drawTile 1,1 9", "drawTile 3,1 9", "drawTile 3,3 9",
        "drawTile 2,3 9", "drawTile 1,3 9"};
    // The loss adds draws for the wrong flag at (2,1) and the unflagged mine at (1,3).
    QTest::newRow("a wrong flag among the 2 loses with the check on")
        << wrongFlag << true << "P2,2 R2,2" << wrongFlag << QStringList{"#x##", "#2F#", "*###", "####"} << "lost"
        << unpressWrongFlagBlock + QStringList{"drawTile 2,1 11", "drawTile 1,3 12"};
    // With flag judging off, the same release only brings the six cells back up.
    QTest::newRow("the same flags with the check off only un-press")
        << wrongFlag << false << "P2,2 R2,2" << wrongFlag << QStringList{"#F##", "#2F#", "####", "####"} << ""
        << unpressWrongFlagBlock;
    QTest::newRow("a cancel never loses")
        << wrongFlag << true << "P2,2 C2,2" << wrongFlag << QStringList{"#F##", "#2F#", "####", "####"} << ""
        << unpressWrongFlagBlock;
    // The release at (2,2) has no pressed block, yet it still judges the flags round the 2 and
    // loses, drawing only the two loss cells.
    QTest::newRow("the second release loses on a wrong-flag block")
        << wrongFlag << true << "P4,4 R4,4 R2,2" << wrongFlag << QStringList{"#x##", "#2F#", "*###", "####"}
        << "lost" << QStringList{"drawTile 2,1 11", "drawTile 1,3 12"};
    // Check off and nothing pressed: no draws at all.
    QTest::newRow("the second release with the check off")
        << wrongFlag << false << "P4,4 R4,4 R2,2" << wrongFlag << QStringList{"#F##", "#2F#", "####", "####"} << ""
        << QStringList{};

    // Both mines are flagged, and the extra flag on safe cell (2,1) brings no loss; the five
    // unflagged neighbours open.
    QTest::newRow("three flags round a 2, two on its mines, open the block")
        << QStringList{".f..", "F2F.", "....", "...."} << true << "P2,2 R2,2"
        << QStringList{"1f1.", "F2F.", "121.", "...."} << QStringList{"1F1#", "F2F#", "121#", "####"} << ""
        << QStringList{"drawTile 1,1 1", "drawTile 3,1 1", "drawTile 3,3 1", "drawTile 2,3 2", "drawTile 1,3 1"};
    // One flag round a 2: seven of the eight neighbours come back up and nothing opens.
    QTest::newRow("too few flags only un-press")
        << QStringList{".F..", ".2..", "*...", "...."} << true << "P2,2 R2,2"
        << QStringList{".F..", ".2..", "*...", "...."} << QStringList{"#F##", "#2##", "####", "####"} << ""
        << QStringList{"drawTile 1,2 9", "drawTile 1,1 9", "drawTile 3,1 9", "drawTile 3,2 9", "drawTile 3,3 9",
               "drawTile 2,3 9", "drawTile 1,3 9"};

    // The q at (1,1) and the Q at (2,1) are both question marks; afterwards the board shows (2,1)
    // as a plain mine.
    const QStringList marked{"qQ..", ".1..", "....", "...."};
    const QStringList unmarked{".*..", ".1..", "....", "...."};
    const QStringList unpressMarked{"drawTile 1,2 9", "drawTile 1,1 9", "drawTile 2,1 9", "drawTile 3,1 9",
        "drawTile 3,2 9", "drawTile 3,3 9", "drawTile 2,3 9", "drawTile 1,3 9"};
    QTest::newRow("question marks pressed and cancelled are gone")
        << marked << true << "P2,2 C2,2" << unmarked << QStringList{"####", "#1##", "####", "####"} << ""
        << unpressMarked;
    QTest::newRow("question marks pressed and released are gone")
        << marked << true << "P2,2 R2,2" << unmarked << QStringList{"####", "#1##", "####", "####"} << ""
        << unpressMarked;

    // The centre is covered, so nothing opens; all nine cells of the block, the centre included,
    // are redrawn.
    QTest::newRow("on a covered cell")
        << QStringList{"o...", "....", "...*"} << true << "P3,2 R3,2" << QStringList{"0...", "....", "...*"}
        << QStringList{"0###", "####", "####"} << ""
        << QStringList{"drawTile 3,2 9", "drawTile 2,2 9", "drawTile 2,1 9", "drawTile 3,1 9", "drawTile 4,1 9",
               "drawTile 4,2 9", "drawTile 4,3 9", "drawTile 3,3 9", "drawTile 2,3 9"};
    // An opened 0 in the corner: only its three neighbours are drawn, not the centre.
    QTest::newRow("on an empty uncovered cell")
        << QStringList{"o...", "....", "...*"} << true << "P1,1 R1,1" << QStringList{"0...", "....", "...*"}
        << QStringList{"0###", "####", "####"} << ""
        << QStringList{"drawTile 2,1 9", "drawTile 2,2 9", "drawTile 1,2 9"};
    // At (1,1) the block is clipped to three cells; the two flags match the 2, so only (2,2)
    // opens.
    QTest::newRow("in a corner the block stays inside the field")
        << QStringList{"2F.", "F..", "..."} << true << "P1,1 R1,1" << QStringList{"2F.", "F2.", "..."}
        << QStringList{"2F#", "F2#", "###"} << "" << QStringList{"drawTile 2,2 2"};
    // The five safe cells still covered open and the game ends in a win.
    QTest::newRow("opening the last safe cells wins")
        << QStringList{"F1.", "11.", "..."} << true << "P2,2 R2,2" << QStringList{"F10", "110", "000"}
        << QStringList{"F10", "110", "000"} << "won"
        << QStringList{"drawTile 3,1 0", "drawTile 3,2 0", "drawTile 3,3 0", "drawTile 2,3 0", "drawTile 1,3 0"};
}

void ChordTest::chord()
{
    QFETCH(QStringList, layout);
    QFETCH(bool, judgeFlags);
    QFETCH(QString, actions);
    QFETCH(QStringList, board);
    QFETCH(QStringList, pictures);
    QFETCH(QString, outcome);
    QFETCH(QStringList, lastDraws);

    RecordingView view;
    Game game(view);
    layOutField(game, view, layout);
    game.setOptions({judgeFlags, false});
    // The counter's text before the actions, with an empty text counted as 0.
    const int counterBefore = view.counterText.empty() ? 0 : std::stoi(view.counterText);
    const long repaints = play(game, view, actions);

    QCOMPARE(boardText(game), board);
    QCOMPARE(pictureText(game, view), pictures);
    // The leading :: reaches the helper, since the local variable outcome hides it.
    QCOMPARE(::outcome(view), outcome);
    QCOMPARE(drawnCells(view), sorted(lastDraws));
    // However many cells it changes, the last action shows in one repaint.
    QCOMPARE(repaints, lastDraws.isEmpty() ? 0L : 1L);
    // No loss here marks any cell as exploded.
    QCOMPARE(countCells(game, Cell::Exploded), 0);
    // The board stays enabled exactly while the game has not ended.
    QCOMPARE(view.boardEnabled, outcome.isEmpty());
    if (outcome == QLatin1String("lost")) {
        QCOMPARE(view.messages.back().text, std::string("您个大笨蛋！踩中地雷了！！！"));
        QCOMPARE(view.messages.back().title, std::string("信息："));
        QCOMPARE(view.messages.back().style, MessageStyle::Plain);
        // A chord loss leaves the mine counter as it was.
        QCOMPARE(std::stoi(view.counterText), counterBefore);
    }
}

void ChordTest::pressHoldsTheBlockDown()
{
    RecordingView view;
    Game game(view);
    layOutField(game, view, {".F..", ".2F.", "q...", "...*"});
    game.chordBlock(2, 2, BlockMode::Press);
    // Covered cells and question marks go down; flags stay up.
    QCOMPARE(drawnCells(view),
        sorted({"drawTile 1,2 0", "drawTile 1,1 0", "drawTile 3,1 0", "drawTile 3,3 0", "drawTile 2,3 0",
            "drawTile 1,3 0"}));
    // p marks pressed cells; the 2 and both flags stay unpressed.
    QCOMPARE(boardText(game), (QStringList{"pFp.", "p2F.", "ppp.", "...*"}));
    QCOMPARE(pictureText(game, view), (QStringList{"0F0#", "02F#", "000#", "####"}));
    // Pressing opens nothing: the 2 is still the only opened cell.
    QCOMPARE(int(game.session().openedCount), 1);
}

void ChordTest::movingThePointerMovesTheBlock()
{
    RecordingView view;
    Game game(view);
    layOutField(game, view, {".F..", ".2F.", "q...", "...*"});
    // The cancel brings the old block up before the new one at (3,3) goes down.
    game.chordBlock(2, 2, BlockMode::Press);
    game.chordBlock(2, 2, BlockMode::Cancel);
    game.chordBlock(3, 3, BlockMode::Press);
    // The block at (3,3) includes the mine at (4,4), shown as P while pressed; the flag at (3,2)
    // stays up.
    QCOMPARE(boardText(game), (QStringList{".F..", ".2Fp", ".ppp", ".ppP"}));
    QCOMPARE(pictureText(game, view), (QStringList{"#F##", "#2F0", "#000", "#000"}));

    // Released on a pressed centre: nothing to open, everything comes up.
    game.chordBlock(3, 3, BlockMode::Release);
    QCOMPARE(boardText(game), (QStringList{".F..", ".2F.", "....", "...*"}));
    QCOMPARE(pictureText(game, view), (QStringList{"#F##", "#2F#", "####", "####"}));
    // No message, so the release neither lost nor won.
    QVERIFY(view.messages.empty());
}

void ChordTest::pixelsFindTheirCell_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("board");

    // Cells are 16 pixels wide: pixels 0 to 15 are cell 1 and 16 starts cell 2, so 47 is the last
    // pixel of cell 3.
    QTest::newRow("top-left pixel") << 0 << 0 << QStringList{"pp.", "pp.", "..0"};
    QTest::newRow("last pixel of the first cell") << 15 << 15 << QStringList{"pp.", "pp.", "..0"};
    QTest::newRow("first pixel of the second column") << 16 << 0 << QStringList{"ppp", "ppp", "..0"};
    QTest::newRow("last pixel of the field") << 47 << 47 << QStringList{"...", ".pp", ".p0"};
}

void ChordTest::pixelsFindTheirCell()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QStringList, board);

    RecordingView view;
    Game game(view);
    layOutField(game, view, {"...", "...", "..o"});
    // Each coordinate is mapped on its own, and the press then centres the block on that cell.
    game.chordBlock(cellOfPixel(x), cellOfPixel(y), BlockMode::Press);
    QCOMPARE(boardText(game), board);
}

void ChordTest::pointerOutsideTheFieldDoesNothing_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // The field is 3 x 3 cells, 48 x 48 pixels; the canvas's strip beyond it
    // is 5 pixels. The mouse finds the cell, the block takes it.
    QTest::newRow("one pixel left of the canvas") << -1 << 8;
    // In C++, -15 / 16 is 0, the same quotient as pixel 15, so this row would catch a mapping that
    // put small negatives in the first column.
    QTest::newRow("fifteen pixels left") << -15 << 8;
    QTest::newRow("a cell's width left") << -16 << 8;
    QTest::newRow("one pixel above") << 8 << -1;
    QTest::newRow("first pixel right of the field") << 48 << 8;
    QTest::newRow("in the strip below") << 8 << 52;
    // Kept to 16 bits, 65536 would become 0, the first cell of the field.
    QTest::newRow("beyond 65535") << 65536 << 70000;
    // The extremes of int must also map outside the field.
    QTest::newRow("largest") << INT_MAX << INT_MAX;
    QTest::newRow("smallest") << INT_MIN << INT_MIN;
}

void ChordTest::pointerOutsideTheFieldDoesNothing()
{
    QFETCH(int, x);
    QFETCH(int, y);

    // A release or cancel in the field near the top-left would un-press
    // these cells; a press near the others would press them.
    const QStringList layout{"pp.", "pf.", "..o"};
    // Every mode, Open included, gets a fresh game, so one mode's effect cannot hide another's.
    for (const BlockMode mode : {BlockMode::Press, BlockMode::Release, BlockMode::Cancel, BlockMode::Open}) {
        RecordingView view;
        Game game(view);
        layOutField(game, view, layout);
        game.chordBlock(cellOfPixel(x), cellOfPixel(y), mode);
        // No view call of any kind, not only draws.
        QCOMPARE(callLog(view), QStringList());
        // Only the opened cell reads differently; this is how the board text shows the o of the
        // layout.
        QCOMPARE(boardText(game), (QStringList{"pp.", "pf.", "..0"}));
    }
}

void ChordTest::onlyPressReleaseAndCancelAreTaken_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("open") << int(BlockMode::Open);
    // BlockMode is built from these ints, so 0, 5 and -1 test values outside the listed modes.
    QTest::newRow("zero") << 0;
    QTest::newRow("five") << 5;
    QTest::newRow("negative") << -1;
}

void ChordTest::onlyPressReleaseAndCancelAreTaken()
{
    QFETCH(int, mode);

    // Open is decided inside a release; asked for from outside, it would
    // uncover a block whose flags do not match its number.
    RecordingView view;
    Game game(view);
    const QStringList layout{"pp.", "p1.", "..*"};
    layOutField(game, view, layout);
    game.chordBlock(2, 2, BlockMode(mode));
    // The board is left as laid out, pressed cells included, and nothing is drawn.
    QCOMPARE(boardText(game), layout);
    QCOMPARE(drawLog(view), QStringList());
    // The count stays at the single opened 1; no cell of the block was uncovered.
    QCOMPARE(int(game.session().openedCount), 1);
}

QTEST_GUILESS_MAIN(ChordTest)
#include "tst_chord.moc"
