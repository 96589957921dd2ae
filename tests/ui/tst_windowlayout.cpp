// The main window fitted to every field: sizes and places of the controls,
// the menus that stay readable at every width, and the window's looks.
#include "tests/ui/windowfixture.h"
#include "ui/boardcanvas.h"
#include "ui/counterlabel.h"
#include "ui/facebutton.h"
#include "ui/fieldlayout.h"
#include "ui/headerpanel.h"
#include "ui/wrappingmenubar.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <utility>

#include "pictures/pictures.h"

// Only everyField uses the shared window. The other tests make a fixture of their own, so their
// results hold without earlier layouts on the same window.
class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyField_data();
    void everyField();
    void fieldTable_data();
    void fieldTable();
    void menuRowsAtEveryWidth();
    void narrowFieldsWrapTheMenus();
    void newFieldShowsOnlyCoveredCells();
    void windowLooks();
    void grownWindowStaysOnScreen_data();
    void grownWindowStaysOnScreen();
    void controlNames();
    void fonts();
    void counterLooks();
    void faceButton();

private:
    // One window laid out again and again, as the player would.
    std::unique_ptr<WindowFixture> shared_;
};

namespace {

void layOut(WindowFixture& fixture, int columns, int rows)
{
    // Picks a custom field through the game, as the player would. The sizes are narrowed to
    // std::int16_t, and the mine count is always 10.
    fixture.game().selectCustomField({std::int16_t(columns), std::int16_t(rows), 10});
}

} // namespace

void TestWindowLayout::initTestCase()
{
    // Built once for the whole run and released in cleanupTestCase, after the last everyField row.
    shared_ = std::make_unique<WindowFixture>();
}

void TestWindowLayout::cleanupTestCase()
{
    shared_.reset();
}

void TestWindowLayout::everyField_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Every width from 8 to 30 with every height from 8 to 16 gives 23 x 9 = 207 rows, laid out
    // one after another on the shared window.
    for (int columns = 8; columns <= 30; ++columns) {
        for (int rows = 8; rows <= 16; ++rows)
            QTest::addRow("%dx%d", columns, rows) << columns << rows;
    }
}

// Expected figures are written out from the window's geometry rules, not
// taken from the code under test.
void TestWindowLayout::everyField()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    WindowFixture& fixture = *shared_;
    layOut(fixture, columns, rows);
    MainWindow& window = fixture.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget* central = window.centralWidget();
    // For 8x8 the central area is 8*16+20 = 148 wide and 8*16+62 = 190 high. The menu area sits
    // above it at the same width, and the window is exactly the two together.
    QCOMPARE(central->size(), QSize(columns * 16 + 20, rows * 16 + 62));
    QCOMPARE(central->y(), window.menuWidget()->height());
    QCOMPARE(window.menuWidget()->geometry(), QRect(0, 0, central->width(), window.menuWidget()->height()));
    QCOMPARE(window.size(), QSize(central->width(), window.menuWidget()->height() + central->height()));
    // Equal minimum and maximum sizes keep the window from being resized by hand.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    auto* canvas = window.findChild<BoardCanvas*>(QStringLiteral("boardCanvas"));
    // The canvas widget is the field's 16-pixel grid plus 5, and its image is the grid plus 1. For
    // 8x8 that gives a 133x133 widget and a 129x129 image.
    QCOMPARE(canvas->geometry(), QRect(8, 52, columns * 16 + 5, rows * 16 + 5));
    QCOMPARE(canvas->image().size(), QSize(columns * 16 + 1, rows * 16 + 1));
    QCOMPARE(window.findChild<HeaderPanel*>(QStringLiteral("headerPanel"))->geometry(),
             QRect(8, 8, columns * 16 + 4, 36));
    // The strip holds the rest; their places in the central area.
    const auto placeOf = [central](const QWidget* control) {
        // Maps a control's origin into the central area's coordinates, so places can be compared
        // across parents.
        return QRect(control->mapTo(central, QPoint(0, 0)), control->size());
    };
    auto* panel = window.findChild<HeaderPanel*>(QStringLiteral("headerPanel"));
    auto* mineCounter = window.findChild<CounterLabel*>(QStringLiteral("mineCounter"));
    auto* clock = window.findChild<CounterLabel*>(QStringLiteral("clockLabel"));
    auto* face = window.findChild<FaceButton*>(QStringLiteral("faceButton"));
    for (const QWidget* control : std::initializer_list<const QWidget*>{mineCounter, clock, face})
        QCOMPARE(control->parentWidget(), panel);
    // For 8x8, the clock's left edge is 128 - 34 = 94 and the face's is 64 - 1 = 63. The mine
    // counter stays at x 16 for every width.
    QCOMPARE(placeOf(mineCounter), QRect(16, 15, 40, 24));
    QCOMPARE(placeOf(clock), QRect(columns * 16 - 34, 15, 40, 24));
    QCOMPARE(placeOf(face), QRect(columns * 8 - 1, 14, 26, 26));
}

void TestWindowLayout::fieldTable_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("headerWidth");
    QTest::addColumn<QSize>("central");
    QTest::addColumn<int>("clockLeft");
    QTest::addColumn<int>("faceLeft");
    // Fixed cases of the everyField formulas, each on a fresh fixture. For example, 11x8 gives a
    // canvas 11*16+5 = 181 wide, the clock at 176-34 = 142 and the face at 88-1 = 87.
    QTest::newRow("beginner") << 8 << 8 << QSize(133, 133) << 132 << QSize(148, 190) << 94 << 63;
    QTest::newRow("11x8") << 11 << 8 << QSize(181, 133) << 180 << QSize(196, 190) << 142 << 87;
    QTest::newRow("12x8") << 12 << 8 << QSize(197, 133) << 196 << QSize(212, 190) << 158 << 95;
    QTest::newRow("intermediate") << 16 << 16 << QSize(261, 261) << 260 << QSize(276, 318) << 222 << 127;
    QTest::newRow("expert") << 30 << 16 << QSize(485, 261) << 484 << QSize(500, 318) << 446 << 239;
}

void TestWindowLayout::fieldTable()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, canvas);
    QFETCH(int, headerWidth);
    QFETCH(QSize, central);
    QFETCH(int, clockLeft);
    QFETCH(int, faceLeft);
    WindowFixture fixture;
    layOut(fixture, columns, rows);
    MainWindow& window = fixture.window();

    QCOMPARE(window.findChild<BoardCanvas*>()->size(), canvas);
    QCOMPARE(window.findChild<HeaderPanel*>()->width(), headerWidth);
    QCOMPARE(window.centralWidget()->size(), central);
    const QWidget* centralArea = window.centralWidget();
    QCOMPARE(window.findChild<CounterLabel*>(QStringLiteral("clockLabel"))->mapTo(centralArea, QPoint(0, 0)).x(), clockLeft);
    QCOMPARE(window.findChild<FaceButton*>()->mapTo(centralArea, QPoint(0, 0)).x(), faceLeft);
}

// Every menu title shows in full on some row, at every field width: no
// title hides behind an overflow button or is cut off.
void TestWindowLayout::menuRowsAtEveryWidth()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* menus = qobject_cast<WrappingMenuBar*>(window.menuWidget());
    QVERIFY(menus);

    for (int columns = 8; columns <= 30; ++columns) {
        layOut(fixture, columns, 8);
        // Lets the menu bar rewrap for the new width before its rows are read.
        QCoreApplication::processEvents();
        QStringList shown;
        int rowsHeight = 0;
        for (QMenuBar* row : menus->rows()) {
            QVERIFY(row->isVisible());
            QCOMPARE(row->width(), window.width());
            rowsHeight += row->height();
            // A visible QToolButton child of a menu bar is its overflow extension, which this test
            // forbids on every row.
            for (QToolButton* extension : row->findChildren<QToolButton*>())
                QVERIFY2(!extension->isVisible(), qPrintable(QStringLiteral("overflow at %1").arg(columns)));
            for (QAction* action : row->actions()) {
                const QRect title = row->actionGeometry(action);
                // The width the title's text needs without its mnemonic marker '&'. The slot the
                // row gives the title must be at least that wide.
                const int textWidth = row->fontMetrics().horizontalAdvance(action->text().remove(QLatin1Char('&')));
                QVERIFY(!title.isEmpty());
                QVERIFY(row->rect().contains(title));
                QVERIFY(title.width() >= textWidth);
                shown.append(action->text());
            }
        }
        // The three titles in order, each appearing exactly once across all rows.
        QCOMPARE(shown, QStringList({QStringLiteral("游戏（&G）"), QStringLiteral("设置（&M）"),
                                     QStringLiteral("帮助（&H)")}));
        // The bar's height is the sum of its rows, and the central area starts right below the
        // last row.
        QCOMPARE(menus->height(), rowsHeight);
        QCOMPARE(window.centralWidget()->y(), rowsHeight);
    }
}

// A narrow field has a taller window than a wide one with the same rows,
// because its menus need a second row.
void TestWindowLayout::narrowFieldsWrapTheMenus()
{
    WindowFixture fixture;
    auto* menus = qobject_cast<WrappingMenuBar*>(fixture.window().menuWidget());
    layOut(fixture, 8, 8);
    // Both fields have 8 rows, so any height difference comes from the menus.
    const int narrowHeight = fixture.window().height();
    const qsizetype narrowRows = menus->rows().size();
    layOut(fixture, 30, 8);
    // At 30 columns one row holds every title; at 8 columns at least two rows are needed.
    QCOMPARE(menus->rows().size(), 1);
    QVERIFY(narrowRows >= 2);
    // Each extra row adds one row's size-hint height, so with two rows at 8 columns the narrow
    // window is one row taller.
    QCOMPARE(narrowHeight - fixture.window().height(), (narrowRows - 1) * menus->rows().first()->sizeHint().height());
}

// Whatever the previous field showed, a new layout shows every cell covered
// and nothing beyond the last column and row.
void TestWindowLayout::newFieldShowsOnlyCoveredCells()
{
    WindowFixture fixture;
    // (1, 1) is uncovered, so the mines stay where planted. The click at (4, 8) lands on the last
    // row's mine, so the old field shows more than covered cells when the new layout arrives.
    fixture.plant({"o.......", "........", "........", "........", "........", "........", "........",
                   "...*...."});
    fixture.click(Qt::LeftButton, WindowFixture::cellCentre(4, 8));
    layOut(fixture, 12, 9);

    // The expected image is the background picture cropped to the new field's 12*16+1 by 9*16+1
    // pixels, that is 193x145, in RGB32.
    const QImage expected = Pictures::boardBackground().convertToFormat(QImage::Format_RGB32).copy(0, 0, 12 * 16 + 1,
                                                                                                   9 * 16 + 1);
    QCOMPARE(fixture.canvas()->image(), expected);
}

void TestWindowLayout::windowLooks()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tolvy经典扫雷中文版"));
    QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
    // The maximise button is absent, while minimise and close stay.
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window.minimumSize(), window.maximumSize());

    // Centred on the screen when it opens.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A tolerance of one pixel allows for the centre rounding on odd sizes.
    QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
}

void TestWindowLayout::grownWindowStaysOnScreen_data()
{
    QTest::addColumn<QPoint>("fromCorner"); // the beginner window's corner, from the screen's
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("moves");
    // (0, 0) puts the beginner frame in the screen's bottom-right corner, so any growth crosses
    // the edge. (-400, -200) leaves room for the expert size.
    QTest::newRow("expert from the corner") << QPoint(0, 0) << 30 << 16 << true;
    QTest::newRow("intermediate from the corner") << QPoint(0, 0) << 16 << 16 << true;
    QTest::newRow("custom 20 x 12 from the corner") << QPoint(0, 0) << 20 << 12 << true;
    QTest::newRow("expert with room to grow") << QPoint(-400, -200) << 30 << 16 << false;
}

// A window that grows past the screen's edge moves back just enough; one
// with room keeps its top-left corner.
void TestWindowLayout::grownWindowStaysOnScreen()
{
    QFETCH(QPoint, fromCorner);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, moves);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    fixture.game().selectLevel(Levels::Beginner);
    QVERIFY(fixture.showAndActivate());
    const QRect screen = window.screen()->availableGeometry();
    // move() sets the window's position, not its frame, so the frame's current corner offset is
    // folded in. The target puts the frame's bottom-right at the screen's bottom-right plus
    // fromCorner.
    window.move(screen.bottomRight() + fromCorner - window.frameGeometry().bottomRight() + window.pos());
    // QTRY retries, since the window system may apply the move later.
    QTRY_COMPARE(window.frameGeometry().bottomRight(), screen.bottomRight() + fromCorner);
    const QPoint before = window.pos();

    layOut(fixture, columns, rows);
    // The expected size is the field's central area plus the menu height, read after the layout,
    // since the menus may have changed rows.
    QTRY_COMPARE(window.size(), FieldLayout::centralArea(columns, rows) + QSize(0, window.menuWidget()->height()));
    QVERIFY(screen.contains(window.frameGeometry()));
    if (moves) {
        // As little as needed: the frame's right and bottom on the screen's.
        QCOMPARE(window.frameGeometry().right(), screen.right());
        QCOMPARE(window.frameGeometry().bottom(), screen.bottom());
    } else {
        QCOMPARE(window.pos(), before);
    }
}

void TestWindowLayout::controlNames()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(window.findChild<HeaderPanel*>(QStringLiteral("headerPanel")));
    // gameClock is looked up as a plain QObject; WindowFixture reaches the same object as a
    // GameClock.
    QVERIFY(window.findChild<QObject*>(QStringLiteral("gameClock")));

    auto* canvas = window.findChild<BoardCanvas*>(QStringLiteral("boardCanvas"));
    QCOMPARE(canvas->accessibleName(), QStringLiteral("雷区"));
    // Mouse tracking lets the canvas receive moves with no button held.
    QVERIFY(canvas->hasMouseTracking());
    QCOMPARE(window.findChild<FaceButton*>(QStringLiteral("faceButton"))->accessibleName(), QStringLiteral("新游戏"));

    // Labels keep their text as their name, so that the number is read out.
    auto* counter = window.findChild<CounterLabel*>(QStringLiteral("mineCounter"));
    auto* clock = window.findChild<CounterLabel*>(QStringLiteral("clockLabel"));
    // The names are left empty so that the read-out is built from the label's text and its
    // description, as checked below.
    QVERIFY(counter->accessibleName().isEmpty());
    QVERIFY(clock->accessibleName().isEmpty());
    QCOMPARE(counter->accessibleDescription(), QStringLiteral("剩余地雷"));
    QCOMPARE(clock->accessibleDescription(), QStringLiteral("用时"));

    // Read with their meaning, as name and as text: screen readers read a
    // label by one or the other. The strip is the window's status bar.
    counter->setText(QStringLiteral("-3"));
    clock->setText(QStringLiteral("14"));
    // Each label reads as its description, a space and the shown number, with one more word after
    // the clock's number. The accessible name and the full text-interface range must both give it.
    for (const auto& [label, spoken] : {std::pair{counter, QStringLiteral("剩余地雷 -3")}, std::pair{clock, QStringLiteral("用时 14 秒")}}) {
        QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(readable->text(QAccessible::Name), spoken);
        QCOMPARE(readable->textInterface()->text(0, readable->textInterface()->characterCount()), spoken);
        // Both labels sit in a parent read as a status bar that has no name of its own.
        QCOMPARE(readable->parent()->role(), QAccessible::StatusBar);
        QVERIFY(readable->parent()->text(QAccessible::Name).isEmpty());
    }
}

void TestWindowLayout::fonts()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    for (const QString& name : {QStringLiteral("mineCounter"), QStringLiteral("clockLabel")}) {
        const QFont font = window.findChild<CounterLabel*>(name)->font();
        QCOMPARE(font.families().value(0), QStringLiteral("隶书"));
        // More than one family is set, leaving fallbacks after the first.
        QVERIFY(font.families().size() > 1);
        // Sizes are in pixels: 19 for the counters, which are plain, and 13 for the canvas, whose
        // text is bold.
        QCOMPARE(font.pixelSize(), 19);
        QVERIFY(!font.bold());
    }
    const QFont canvasFont = window.findChild<BoardCanvas*>()->font();
    QCOMPARE(canvasFont.families().value(0), QStringLiteral("宋体"));
    QVERIFY(canvasFont.families().size() > 1);
    QCOMPARE(canvasFont.pixelSize(), 13);
    QVERIFY(canvasFont.bold());
}

// Red digits on black inside a sunken edge.
void TestWindowLayout::counterLooks()
{
    WindowFixture fixture;
    auto* counter = fixture.window().findChild<CounterLabel*>(QStringLiteral("mineCounter"));
    counter->setText(QStringLiteral("88"));
    const QImage shown = counter->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(40, 24));
    // The sunken edge is dark grey on the left column and near-white on the right, with black just
    // inside at (3, 3).
    QCOMPARE(shown.pixelColor(0, 10), QColor(0x84, 0x82, 0x84));
    QCOMPARE(shown.pixelColor(39, 10), QColor(0xFC, 0xFE, 0xFC));
    QCOMPARE(shown.pixelColor(3, 3), QColor(Qt::black));
    int red = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            red += shown.pixelColor(x, y) == QColor(0xFF, 0, 0) ? 1 : 0;
    }
    QVERIFY(red > 10);
}

// The face shows its pressed picture while held down, and a click on it
// starts a new game.
void TestWindowLayout::faceButton()
{
    WindowFixture fixture;
    auto* face = fixture.window().findChild<FaceButton*>(QStringLiteral("faceButton"));
    // Both sides are converted to RGB32, so the pixel format doesn't decide the comparison.
    QCOMPARE(face->grab().toImage().convertToFormat(QImage::Format_RGB32),
             Pictures::faceSmile().convertToFormat(QImage::Format_RGB32));
    face->setDown(true);
    QCOMPARE(face->grab().toImage().convertToFormat(QImage::Format_RGB32),
             Pictures::facePressed().convertToFormat(QImage::Format_RGB32));
    face->setDown(false);

    // A right-click on (3, 3) changes the field before the face is clicked. After the click the
    // cell is covered, the counter reads 40 and the clock is stopped.
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(3, 3));
    QTest::mouseClick(face, Qt::LeftButton);
    QCOMPARE(fixture.cell(3, 3), Cell::Covered);
    QCOMPARE(fixture.mineCounterText(), QStringLiteral("40"));
    QVERIFY(!fixture.clock()->isRunning());
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
