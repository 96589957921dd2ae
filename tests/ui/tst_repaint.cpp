// A release that changes many cells, or ends the game, shows on the
// screen in one repaint of the field.
#include "tests/ui/paintcounter.h"
#include "tests/ui/windowfixture.h"
#include "ui/boardcanvas.h"

#include <QTest>

namespace {

// One mouse event sent before the measured release: the button, press or release, and a one-based
// column and row.
struct Step {
    Qt::MouseButton button;
    bool press;
    int column;
    int row;
};

} // namespace

class TestRepaint : public QObject {
    Q_OBJECT

private slots:
    void oneRepaintPerRelease_data();
    void oneRepaintPerRelease();
};

void TestRepaint::oneRepaintPerRelease_data()
{
    QTest::addColumn<QStringList>("field");
    QTest::addColumn<bool>("judgeFlags");
    QTest::addColumn<QList<Step>>("before");
    QTest::addColumn<Qt::MouseButton>("releasedButton");
    QTest::addColumn<QPoint>("releasedCell");
    // The number of message boxes expected after the release: one where the release ends the game,
    // otherwise none.
    QTest::addColumn<int>("messages");

    // 30 columns by 16 rows, with six '*' cells in the bottom-right corner.
    const QStringList wide{
        "o.............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "...........................***",
        "...........................***",
    };
    QTest::newRow("flood of the whole field, ending in a win")
        << wide << true << QList<Step>{{Qt::LeftButton, true, 10, 5}} << Qt::LeftButton << QPoint(10, 5) << 1;

    // The top-right corner, walled in by mines, is never reached.
    QStringList unfinished = wide;
    // Indexes here are zero-based, so these cells are the one-based (29,1), (29,2) and (30,2).
    // They close in the corner cell at (30,1).
    unfinished[0][28] = QLatin1Char('*');
    unfinished[1][28] = QLatin1Char('*');
    unfinished[1][29] = QLatin1Char('*');
    QTest::newRow("flood that leaves the game running")
        << unfinished << true << QList<Step>{{Qt::LeftButton, true, 10, 5}} << Qt::LeftButton << QPoint(10, 5) << 0;

    QTest::newRow("uncovering a mine")
        << wide << true << QList<Step>{{Qt::LeftButton, true, 29, 16}} << Qt::LeftButton << QPoint(29, 16) << 1;

    // Left and right are pressed together on (3,3); releasing the right button completes the
    // chord.
    QTest::newRow("chord that floods")
        << Fields::chord << true << QList<Step>{{Qt::LeftButton, true, 3, 3}, {Qt::RightButton, true, 3, 3}}
        << Qt::RightButton << QPoint(3, 3) << 0;

    // The chord field with its flag on a safe cell beside the mine.
    QStringList wrongFlag = Fields::chord;
    wrongFlag[1] = QStringLiteral(".f*.....");
    // Here the left button is released instead, and the chord over the wrong flag loses the game.
    QTest::newRow("chord on a wrong flag, lost")
        << wrongFlag << true << QList<Step>{{Qt::LeftButton, true, 3, 3}, {Qt::RightButton, true, 3, 3}}
        << Qt::LeftButton << QPoint(3, 3) << 1;

    const QStringList lastFlag{
        "o.......",
        "........",
        "..F.....",
        "........",
        "........",
        "........",
        "........",
        ".......*",
    };
    // Flagging the last cell, (8,8), wins the game.
    QTest::newRow("last flag, won")
        << lastFlag << true << QList<Step>{{Qt::RightButton, true, 8, 8}} << Qt::RightButton << QPoint(8, 8) << 1;
}

void TestRepaint::oneRepaintPerRelease()
{
    QFETCH(QStringList, field);
    QFETCH(bool, judgeFlags);
    QFETCH(QList<Step>, before);
    QFETCH(Qt::MouseButton, releasedButton);
    QFETCH(QPoint, releasedCell);
    QFETCH(int, messages);
    WindowFixture fixture;
    // The first option sets judging flags from the row's value.
    fixture.game().setOptions({judgeFlags, false});
    fixture.plant(field);
    QVERIFY(fixture.showAndActivate());
    for (const Step& step : before) {
        const QPoint at = WindowFixture::cellCentre(step.column, step.row);
        if (step.press)
            fixture.press(step.button, at);
        else
            fixture.release(step.button, at);
    }
    // Lets the paints from planting, showing and the earlier presses finish, so the counter sees
    // only the release's paints.
    QCoreApplication::processEvents();
    PaintCounter paints(fixture.canvas());
    // The image taken before the release shows that the single paint actually changed the field.
    const QImage shownBefore = fixture.canvas()->image();

    fixture.release(releasedButton, WindowFixture::cellCentre(releasedCell.x(), releasedCell.y()));
    // A second round also delivers a repaint queued while the first round was running, so a second
    // paint would be counted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QVERIFY(fixture.canvas()->image() != shownBefore);
    QCOMPARE(fixture.messages().size(), messages);
    // All the cells the release changed, and any end-of-game drawing, land in a single paint.
    QCOMPARE(paints.count(), 1);
}

QTEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
