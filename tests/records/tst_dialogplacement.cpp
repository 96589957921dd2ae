// Where windows go: the rule that keeps a frame inside the screen's
// available area, and dialogs placed over a main window near the screen's
// edge. Offscreen, where the screen is the whole available area.
#include "dialogs/dialogplacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Runs offscreen, where the available area is the whole screen.
class TestDialogPlacement : public QObject {
    Q_OBJECT

private slots:
    void keepInside_data();
    void keepInside();
    void fitInside_data();
    void fitInside();
    void dialogOverWindowAtEdge_data();
    void dialogOverWindowAtEdge();
};

// A frame past the right or bottom edge is pulled back so it ends at that edge, and then its left
// and top are kept at the area's edges. So when the frame is larger than the area, the left or top
// edge wins. For example, 1125 + 516 = 1641 is past 1280, giving 1280 − 516 = 764. On the second
// screen, 900 + 416 = 1316 is past 1050, giving 634.
void TestDialogPlacement::keepInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");

    const QRect screen(0, 0, 1280, 1024);
    // A work area below a 30-pixel panel and beside a 48-pixel dock on the left.
    const QRect belowPanel(48, 30, 1232, 994);
    QTest::newRow("fits: stays") << QRect(300, 200, 516, 416) << screen << QPoint(300, 200);
    QTest::newRow("touching the corner: stays") << QRect(764, 608, 516, 416) << screen << QPoint(764, 608);
    QTest::newRow("past the right edge") << QRect(1125, 300, 516, 416) << screen << QPoint(764, 300);
    QTest::newRow("past the bottom") << QRect(40, 743, 516, 416) << screen << QPoint(40, 608);
    QTest::newRow("past the corner") << QRect(1125, 743, 516, 416) << screen << QPoint(764, 608);
    QTest::newRow("left of the screen") << QRect(-20, 100, 200, 300) << screen << QPoint(0, 100);
    QTest::newRow("above the screen") << QRect(100, -5, 200, 300) << screen << QPoint(100, 0);
    QTest::newRow("under the panel") << QRect(100, 10, 200, 300) << belowPanel << QPoint(100, 30);
    QTest::newRow("behind the dock") << QRect(10, 100, 200, 300) << belowPanel << QPoint(48, 100);
    QTest::newRow("wider than the area: left edge") << QRect(500, 100, 1400, 300) << screen << QPoint(0, 100);
    QTest::newRow("taller than the area: top edge") << QRect(100, 500, 300, 1465) << belowPanel << QPoint(100, 30);
    QTest::newRow("second screen, right of the first")
        << QRect(2500, 900, 516, 416) << QRect(1280, 0, 1920, 1050) << QPoint(2500, 634);
}

void TestDialogPlacement::keepInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(::keepInside(frame, available), topLeft);
}

// The wanted client size is shrunk just enough that it fits inside the area together with the
// frame margins. For example, 640 − (1 + 1) = 638 and 512 − (23 + 1) = 488.
void TestDialogPlacement::fitInside_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");

    const QMargins frame(1, 23, 1, 1);
    QTest::newRow("room to spare") << QSize(640, 720) << frame << QRect(0, 0, 1280, 1024) << QSize(640, 720);
    QTest::newRow("scale 2: too tall and too wide")
        << QSize(640, 720) << frame << QRect(0, 0, 640, 512) << QSize(638, 488);
    QTest::newRow("just fits") << QSize(638, 488) << frame << QRect(0, 0, 640, 512) << QSize(638, 488);
    QTest::newRow("no frame") << QSize(640, 720) << QMargins() << QRect(0, 0, 640, 512) << QSize(640, 512);
}

void TestDialogPlacement::fitInside()
{
    QFETCH(QSize, wanted);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QCOMPARE(::fitInside(wanted, frame, available), size);
}

void TestDialogPlacement::dialogOverWindowAtEdge_data()
{
    QTest::addColumn<QPoint>("windowCorner"); // where the main window's corner is, from the screen's corner
    QTest::addColumn<bool>("moves");
    QTest::newRow("middle of the screen") << QPoint(-500, -400) << false;
    QTest::newRow("at the bottom-right corner") << QPoint(0, 0) << true;
}

// A dialog wider than the window it opens over, which sits at the screen's
// bottom-right corner: placed over it as always, then moved inside.
void TestDialogPlacement::dialogOverWindowAtEdge()
{
    QFETCH(QPoint, windowCorner);
    QFETCH(bool, moves);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget mainWindow;
    mainWindow.setFixedSize(158, 257);
    // With an offset of zero, the window's 158 × 257 rectangle ends at the available area's
    // bottom-right pixel. (-500, -400) puts it well inside.
    mainWindow.move(screen.bottomRight() + windowCorner - QPoint(157, 256));
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    QDialog dialog(&mainWindow);
    dialog.setFixedSize(300, 200);
    // The same outer width is used to place the dialog and to compute its expected position.
    const int width = outerWidth(dialog);
    placeOverMainWindow(dialog, &mainWindow, width);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(screen.contains(dialog.frameGeometry()), qPrintable(QStringLiteral("dialog at %1, %2")
                                                                    .arg(dialog.frameGeometry().x())
                                                                    .arg(dialog.frameGeometry().y())));
    const QRect outer = mainWindow.frameGeometry();
    // Where placement over the window alone would put the dialog: centred on the window's frame at
    // half the width, and 90 pixels below its top.
    const QPoint overWindow(outer.left() + outer.width() / 2 - width / 2, outer.top() + 90);
    // The dialog must have moved away from that spot only when the window sits at the corner.
    QCOMPARE(dialog.frameGeometry().topLeft() != overWindow, moves);
}

QTEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
