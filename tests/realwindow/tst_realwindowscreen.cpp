// The program's windows on the screen, under a window manager (openbox) that
// frames them: the main window that grows at the screen's corner moves back
// just enough to show whole, and one with room keeps its place, at every
// scale; at scale 2 the help window and the dialogs opened from a window at
// the screen's edge open wholly inside the screen, frames included; and at
// every scale the field's covered cells on the screen are the tile resampled
// by area.
#include "pictures/pictures.h"
#include "pictures/resample.h"
#include "rules/cellcode.h"
#include "rules/fieldsize.h"
#include "tests/realwindow/freshprogram.h"
#include "tests/realwindow/gamewindow.h"
#include "tests/realwindow/polling.h"
#include "tests/realwindow/xdotool.h"
#include "tests/support/fieldonscreen.h"
#include "ui/fieldlayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

const QString program = QStringLiteral(TOLVY_PROGRAM);
const QString customFieldTitle = QStringLiteral("Tolvy扫雷自定义雷区");
const QString helpTitle = QStringLiteral("Tolvy扫雷帮助");

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString describe(const QRect& frame)
{
    return QStringLiteral("frame %1 x %2 at %3, %4 on a screen area of %5 x %6")
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(screenArea().width())
        .arg(screenArea().height());
}

// Waits until the window's frame lies wholly inside the screen's area.
bool frameInside(XdoTool::WindowId window, QRect* frame)
{
    return Polling::waitFor([&] {
        *frame = XdoTool::frameGeometry(window);
        return !frame->isEmpty() && screenArea().contains(*frame);
    });
}

// Drags the window, as a player would, until its frame's corner is there.
// The window manager takes the asked place as the frame's or as the
// window's own by the window's gravity, which the toolkit changes as the
// window is resized: a second request makes up the difference.
bool moveFrame(XdoTool::WindowId window, QPoint topLeft)
{
    QPoint before = XdoTool::frameGeometry(window).topLeft();
    QPoint asked = topLeft;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QPoint now = before;
        if (!XdoTool::moveWindow(window, asked)
            || !Polling::waitFor([&] { return (now = XdoTool::frameGeometry(window).topLeft()) != before; }))
            return false;
        if (now == topLeft)
            return true;
        asked += topLeft - now;
        before = now;
    }
    return XdoTool::frameGeometry(window).topLeft() == topLeft;
}

// The program at one of Qt's scale factors, with no desktop program for
// HTML, so that F1 opens its own help window.
class ScaledProgram {
public:
    explicit ScaledProgram(const QString& scale) : window_(program, config_.path())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        environment.insert(QStringLiteral("PATH"), emptyPath_.path());
        window_.setEnvironment(environment);
    }
    GameWindow& window() { return window_; }

private:
    QTemporaryDir config_;
    QTemporaryDir emptyPath_;
    GameWindow window_;
};

// A fixed level from the menu: done once the window is as wide as its field
// takes at ratio, to within the pixel that Qt's rounding of the window's
// edges gives or takes. Why not, otherwise.
QString chooseLevel(GameWindow& window, Level level, qreal ratio)
{
    const QString item = level == Levels::Beginner ? QStringLiteral("b")
        : level == Levels::Intermediate            ? QStringLiteral("i")
                                                   : QStringLiteral("e");
    if (!window.chooseFromMenu(QStringLiteral("m"), {item}))
        return window.error();
    const qreal width = FieldLayout::centralArea(fixedLevel(level)->size.columns, 1).width() * ratio;
    int seen = 0;
    if (Polling::waitFor([&] { return std::abs((seen = window.geometry().width()) - width) <= 1; }))
        return {};
    return QStringLiteral("the window is %1 pixels wide, not %2").arg(seen).arg(width);
}

// The covered cells of a field of columns x rows, in a grab of the whole
// window at ratio, compared with the tile at device resolution. The canvas
// lies at a fixed distance above the window's bottom, in logical pixels; the
// window's logical height is its device height over ratio to within a pixel
// (Qt rounds the window's edges, not its size): the closest match counts.
FieldOnScreen::Difference compareCoveredField(const QImage& windowShot, int columns, int rows, qreal ratio,
                                              const QImage& tile)
{
    const int belowCanvas = FieldLayout::centralArea(columns, rows).height() - FieldLayout::boardCanvasPos.y();
    std::optional<FieldOnScreen::Difference> best;
    for (int height = qFloor(windowShot.height() / ratio) - 1; height <= qCeil(windowShot.height() / ratio) + 1;
         ++height) {
        const QPoint logical(FieldLayout::boardCanvasPos.x(), height - belowCanvas);
        const FieldOnScreen::DeviceField field{QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
                                               FieldLayout::boardCanvasSize(columns, rows), ratio};
        const FieldOnScreen::Difference difference =
            FieldOnScreen::compareCells(windowShot, field, columns, rows, tile);
        if (!best || difference.differing < best->differing)
            best = difference;
    }
    return *best;
}

} // namespace

class RealWindowScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void grownWindowStaysOnScreen_data();
    void grownWindowStaysOnScreen();
    void atEachScale_data();
    void grownWindowStaysOnScreenAtEachScale_data() { atEachScale_data(); }
    void grownWindowStaysOnScreenAtEachScale();
    void coveredCellsAreTheTileByArea_data() { atEachScale_data(); }
    void coveredCellsAreTheTileByArea();
    void helpWindowFitsAtScaleTwo();
    void dialogsFromTheEdgeOpenOnScreen_data();
    void dialogsFromTheEdgeOpenOnScreen();
};

void RealWindowScreen::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "needs an X display with a window manager: run it through tests/xvfb-session.sh and "
             "tests/monkey/window-manager-session.sh");
}

void RealWindowScreen::grownWindowStaysOnScreen_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPoint>("fromCorner"); // the beginner frame's corner, from the screen's
    QTest::addColumn<bool>("moves");
    QTest::newRow("expert at the corner") << 30 << 16 << QPoint(0, 0) << true;
    QTest::newRow("intermediate at the corner") << 16 << 16 << QPoint(0, 0) << true;
    QTest::newRow("custom 20 x 12 near the corner") << 20 << 12 << QPoint(-10, -20) << true;
    QTest::newRow("expert with room to grow") << 30 << 16 << QPoint(-700, -500) << false;
}

void RealWindowScreen::grownWindowStaysOnScreen()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QPoint, fromCorner);
    QFETCH(bool, moves);
    FreshProgram fresh(program);
    QVERIFY2(fresh.start(), qPrintable(fresh.error()));
    Player& player = fresh.player();
    GameWindow& window = fresh.window();
    QVERIFY2(player.chooseLevel(Levels::Beginner), qPrintable(player.error()));

    const XdoTool::WindowId id = window.mainWindow();
    const QRect framed = XdoTool::frameGeometry(id);
    QVERIFY2(framed.contains(window.geometry()) && framed != window.geometry(), "the window manager frames the window");
    const QPoint placed = screenArea().bottomRight() + fromCorner - QPoint(framed.width() - 1, framed.height() - 1);
    QVERIFY2(moveFrame(id, placed), qPrintable(describe(XdoTool::frameGeometry(id)) + QStringLiteral(" wanted at %1, %2").arg(placed.x()).arg(placed.y())));

    if (columns == 30 && rows == 16) {
        QVERIFY2(player.chooseLevel(Levels::Expert), qPrintable(player.error()));
    } else if (columns == 16 && rows == 16) {
        QVERIFY2(player.chooseLevel(Levels::Intermediate), qPrintable(player.error()));
    } else {
        QVERIFY(window.chooseFromMenu(QStringLiteral("m"), {QStringLiteral("c")}));
        const GameWindow::WindowId dialog = window.waitForWindow(customFieldTitle);
        QVERIFY2(dialog != 0, qPrintable(window.error()));
        // Enter walks from box to box (height, width, mines), then to OK.
        QStringList keyNames;
        for (const int value : {rows, columns, 10}) {
            for (const QChar digit : QString::number(value))
                keyNames << QString(digit);
            keyNames << QStringLiteral("Return");
        }
        keyNames << QStringLiteral("Return");
        QVERIFY(XdoTool::keys(dialog, keyNames));
        QVERIFY2(window.waitUntilGone(dialog), qPrintable(window.error()));
        QVERIFY2(window.locateField(columns, rows), qPrintable(window.error()));
    }

    QRect frame;
    QVERIFY2(frameInside(id, &frame), qPrintable(describe(frame)));
    // No further than needed: a side that stuck out lies on the screen's
    // edge, a side that did not stays where it was.
    const QRect screen = screenArea();
    const QPoint expected(qMin(placed.x(), screen.right() - frame.width() + 1),
                          qMin(placed.y(), screen.bottom() - frame.height() + 1));
    QCOMPARE(frame.topLeft(), expected);
    QCOMPARE(frame.topLeft() != placed, moves);
    QVERIFY2(fresh.quitWithEscape(), qPrintable(fresh.error()));
}

void RealWindowScreen::atEachScale_data()
{
    QTest::addColumn<QString>("scale");
    for (const char* scale : {"1", "1.25", "1.75", "2"})
        QTest::newRow(scale) << QString::fromLatin1(scale);
}

// A beginner window in the screen's bottom-right corner grown to expert, at
// Qt's scale factor: it moves back just enough to show whole.
void RealWindowScreen::grownWindowStaysOnScreenAtEachScale()
{
    QFETCH(QString, scale);
    const qreal ratio = scale.toDouble();
    ScaledProgram scaled(scale);
    GameWindow& window = scaled.window();
    QVERIFY2(window.start(), qPrintable(window.error()));
    QString failed = chooseLevel(window, Levels::Beginner, ratio);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    const XdoTool::WindowId id = window.mainWindow();
    const QRect framed = XdoTool::frameGeometry(id);
    const QPoint placed = screenArea().bottomRight() - QPoint(framed.width() - 1, framed.height() - 1);
    QVERIFY2(moveFrame(id, placed), qPrintable(describe(XdoTool::frameGeometry(id))));
    failed = chooseLevel(window, Levels::Expert, ratio);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    QRect frame;
    QVERIFY2(frameInside(id, &frame), qPrintable(describe(frame)));
    // Against the right and bottom edges. The program places the window in
    // logical pixels, so it may stop short by less than one, and Qt rounds
    // a fractional one's edges to device pixels.
    const QRect screen = screenArea();
    const qreal slack = ratio + (Pictures::isFractionalScale(ratio) ? 1 : 0);
    const QPoint gap(screen.right() - frame.right(), screen.bottom() - frame.bottom());
    QVERIFY2(gap.x() < slack && gap.y() < slack,
             qPrintable(describe(frame)
                        + QStringLiteral(", %1 and %2 device pixels short of the edges").arg(gap.x()).arg(gap.y())));
}

// A new expert field on the screen, grabbed at device pixels: every covered
// cell is the raised tile resampled by area (at whole-number scales, exact
// blocks), each starting on a whole device pixel.
void RealWindowScreen::coveredCellsAreTheTileByArea()
{
    QFETCH(QString, scale);
    const qreal ratio = scale.toDouble();
    ScaledProgram scaled(scale);
    GameWindow& window = scaled.window();
    QVERIFY2(window.start(), qPrintable(window.error()));
    const QString failed = chooseLevel(window, Levels::Expert, ratio);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    const QImage tile = Pictures::resampleByArea(Pictures::tile(Tile::Covered), ratio);
    QRect onScreen;
    FieldOnScreen::Difference difference;
    // Until the program has painted the new field and the menus have
    // settled: a field still wrong then fails.
    const bool even = Polling::waitFor([&] {
        onScreen = window.geometry();
        difference = compareCoveredField(window.grab(onScreen), 30, 16, ratio, tile);
        return difference.cells.isEmpty();
    }, 10000);
    qInfo("scale %s: %d of %d device pixels of the covered cells differ by more than 24; the largest difference %d",
          qPrintable(scale), difference.differing, difference.compared, difference.worst);
    // All but the last column's and row's shared pixels were compared.
    QVERIFY(difference.compared >= 29 * 15 * tile.width() * tile.height());
    QVERIFY2(even, qPrintable(QStringLiteral("window %1 x %2 at %3, %4; cells differing: %5")
                                  .arg(onScreen.width())
                                  .arg(onScreen.height())
                                  .arg(onScreen.x())
                                  .arg(onScreen.y())
                                  .arg(difference.cells.join(QLatin1Char(' ')))));
}

void RealWindowScreen::helpWindowFitsAtScaleTwo()
{
    ScaledProgram dense(QStringLiteral("2"));
    GameWindow& window = dense.window();
    QVERIFY2(window.start(), qPrintable(window.error()));
    QVERIFY(XdoTool::keys(window.mainWindow(), {QStringLiteral("F1")}));
    const GameWindow::WindowId help = window.waitForWindow(helpTitle);
    QVERIFY2(help != 0, qPrintable(window.error()));

    QRect frame;
    QVERIFY2(frameInside(help, &frame), qPrintable(describe(frame)));
    // Still a page to read: as tall as the screen allows, or its own height.
    QVERIFY2(frame.height() >= screenArea().height() * 3 / 4, qPrintable(describe(frame)));
}

void RealWindowScreen::dialogsFromTheEdgeOpenOnScreen_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("itemKeys");
    QTest::addColumn<QString>("title");
    QTest::newRow("custom field") << "m" << QStringList{QStringLiteral("c")} << customFieldTitle;
    QTest::newRow("hall of fame") << "g" << QStringList{QStringLiteral("Down"), QStringLiteral("Return")}
                                  << QStringLiteral("Tolvy扫雷英雄榜");
    QTest::newRow("about box") << "h" << QStringList{QStringLiteral("f")} << QStringLiteral("关于Tolvy扫雷");
}

// The main window dragged mostly beyond the screen's bottom-right corner: a
// dialog opened over it comes up wholly on the screen.
void RealWindowScreen::dialogsFromTheEdgeOpenOnScreen()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, itemKeys);
    QFETCH(QString, title);
    ScaledProgram dense(QStringLiteral("2"));
    GameWindow& window = dense.window();
    QVERIFY2(window.start(), qPrintable(window.error()));
    const XdoTool::WindowId id = window.mainWindow();
    QVERIFY(moveFrame(id, screenArea().bottomRight() - QPoint(200, 200)));

    QVERIFY2(window.chooseFromMenu(menu, itemKeys), qPrintable(window.error()));
    const GameWindow::WindowId dialog = window.waitForWindow(title);
    QVERIFY2(dialog != 0, qPrintable(window.error()));
    QRect frame;
    QVERIFY2(frameInside(dialog, &frame), qPrintable(describe(frame)));
}

QTEST_MAIN(RealWindowScreen)
#include "tst_realwindowscreen.moc"
