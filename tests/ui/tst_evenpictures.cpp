// The window's pictures at the scale factor that Qt takes from
// QT_SCALE_FACTOR (the test is registered once per factor): at a fractional
// factor each picture is resampled by area and starts on a whole device
// pixel, so every picture pixel covers the same area; at a whole-number
// factor the pixels are exact blocks.
#include "pictures/pictures.h"
#include "pictures/resample.h"
#include "tests/support/fieldonscreen.h"
#include "tests/ui/windowfixture.h"
#include "ui/boardcanvas.h"
#include "ui/counterlabel.h"
#include "ui/facebutton.h"
#include "ui/fieldlayout.h"
#include "ui/headerpanel.h"
#include "ui/wrappingmenubar.h"

#include <QMenuBar>
#include <QTest>

#include <cmath>

namespace {

using FieldOnScreen::channelDifference;

// The device pixel where a widget's picture starts in a grab of the window.
QPoint deviceCorner(const QWidget* widget, qreal ratio)
{
    const QPointF logical = widget->mapTo(widget->window(), QPointF(0, 0));
    return {qRound(logical.x() * ratio), qRound(logical.y() * ratio)};
}

// The colours from the edge inwards, depth device pixels deep, at one place
// along each side: left to right for the top, top to bottom for the left side.
QList<QRgb> topProfile(const QImage& shot, QPoint corner, int x, int depth)
{
    QList<QRgb> colours;
    for (int d = 0; d < depth; ++d)
        colours.append(shot.pixel(corner.x() + x, corner.y() + d));
    return colours;
}

QList<QRgb> leftProfile(const QImage& shot, QPoint corner, int y, int depth)
{
    QList<QRgb> colours;
    for (int d = 0; d < depth; ++d)
        colours.append(shot.pixel(corner.x() + d, corner.y() + y));
    return colours;
}

// Along one line through a cell, the run of the first colour from the start
// and of the last colour from the end.
std::pair<int, int> runs(const QList<QRgb>& line)
{
    int first = 0;
    while (first < line.size() && line[first] == line.first())
        ++first;
    int last = 0;
    while (last < line.size() && line[line.size() - 1 - last] == line.last())
        ++last;
    return {first, last};
}

} // namespace

class TestEvenPictures : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void coveredCellsAreTheTileByArea();
    void drawnCellsAreTheirPicturesByArea_data();
    void drawnCellsAreTheirPicturesByArea();
    void raisedEdgesAreEven();
    void faceIsThePictureByArea();
    void sunkenEdgesAreEven_data();
    void sunkenEdgesAreEven();
    void menuLineIsUnbroken_data();
    void menuLineIsUnbroken();

private:
    QImage grabWindow() const;
    FieldOnScreen::DeviceField field() const;

    std::unique_ptr<WindowFixture> fixture_;
    qreal ratio_ = 1;
};

void TestEvenPictures::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    fixture_->game().selectLevel(Levels::Expert);
    QVERIFY(fixture_->showAndActivate());
    ratio_ = fixture_->window().devicePixelRatioF();
    QVERIFY2(std::abs(ratio_ - qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble()) < 1e-3,
             qPrintable(QString::number(ratio_)));
}

void TestEvenPictures::cleanup()
{
    fixture_.reset();
}

QImage TestEvenPictures::grabWindow() const
{
    return fixture_->window().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

FieldOnScreen::DeviceField TestEvenPictures::field() const
{
    const QWidget* canvas = fixture_->canvas();
    return {deviceCorner(canvas, ratio_), canvas->size(), ratio_};
}

// A new expert field: every covered cell is the raised tile resampled by area.
void TestEvenPictures::coveredCellsAreTheTileByArea()
{
    const QImage shot = grabWindow();
    QCOMPARE(shot.devicePixelRatio(), ratio_);
    const QImage tile = Pictures::resampleByArea(Pictures::tile(Tile::Covered), ratio_);
    const FieldOnScreen::Difference difference = FieldOnScreen::compareCells(shot, field(), 30, 16, tile);
    const qreal share = 100.0 * difference.differing / (30 * 16 * tile.width() * tile.height());
    qInfo("scale %g: %.1f%% of the covered cells' pixels differ by more than 24, by %d at most", ratio_, share,
          difference.worst);
    QVERIFY2(difference.cells.isEmpty(), qPrintable(difference.cells.join(QLatin1Char(' '))));
}

void TestEvenPictures::drawnCellsAreTheirPicturesByArea_data()
{
    QTest::addColumn<int>("picture");
    QTest::newRow("uncovered empty") << int(0);
    QTest::newRow("digit 3") << int(3);
    QTest::newRow("flag") << int(Tile::Flag);
    QTest::newRow("mine") << int(Tile::Mine);
    QTest::newRow("exploded mine") << int(CellPictures::ExplodedMine);
}

// Drawn singly, in a cell whose corner lies between device pixels at every
// fractional scale here.
void TestEvenPictures::drawnCellsAreTheirPicturesByArea()
{
    QFETCH(int, picture);
    const int column = 7;
    const int row = 5;
    fixture_->window().drawCell(column, row, CellPicture(picture));
    QCoreApplication::processEvents();
    const QImage logical = picture == CellPictures::ExplodedMine ? Pictures::explodedMine() : Pictures::tile(picture);
    QCOMPARE(FieldOnScreen::compareCell(grabWindow(), field(), column, row, Pictures::resampleByArea(logical, ratio_))
                 .differing,
             0);
}

// The raised tile's light edges (top and left) and dark edges (bottom and
// right) are two picture pixels each: as many device pixels on every side.
void TestEvenPictures::raisedEdgesAreEven()
{
    const QImage shot = grabWindow();
    for (const QPoint& cell : {QPoint(1, 1), QPoint(2, 2), QPoint(13, 7), QPoint(29, 15)}) {
        const QRect onDevice = field().cell(cell.x(), cell.y());
        QList<QRgb> across;
        QList<QRgb> down;
        for (int i = 0; i < onDevice.width(); ++i)
            across.append(shot.pixel(onDevice.x() + i, onDevice.center().y()));
        for (int i = 0; i < onDevice.height(); ++i)
            down.append(shot.pixel(onDevice.center().x(), onDevice.y() + i));
        const auto [light, dark] = runs(across);
        QCOMPARE(light, qFloor(2 * ratio_));
        QCOMPARE(dark, light);
        QCOMPARE(runs(down), runs(across));
    }
}

void TestEvenPictures::faceIsThePictureByArea()
{
    const QImage shot = grabWindow();
    const QImage face = Pictures::resampleByArea(Pictures::faceSmile(), ratio_);
    const QPoint corner = deviceCorner(fixture_->face(), ratio_);
    // Pixels on the face's right and bottom edges may be only partly covered.
    const int whole = qFloor(26 * ratio_);
    int differing = 0;
    for (int y = 0; y < whole; ++y) {
        for (int x = 0; x < whole; ++x) {
            if (channelDifference(shot.pixel(corner + QPoint(x, y)), face.pixel(x, y)) > 24)
                ++differing;
        }
    }
    QCOMPARE(differing, 0);
}

void TestEvenPictures::sunkenEdgesAreEven_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("field") << QStringLiteral("boardCanvas") << 2;
    QTest::newRow("header strip") << QStringLiteral("headerPanel") << 1;
    QTest::newRow("mine counter") << QStringLiteral("mineCounter") << 1;
    QTest::newRow("clock") << QStringLiteral("clockLabel") << 1;
}

// The top and left sides of a sunken edge show the same device pixels,
// all along them: no side is thicker, and nothing breaks a line.
void TestEvenPictures::sunkenEdgesAreEven()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    const auto* widget = fixture_->window().findChild<QWidget*>(name);
    QVERIFY(widget);
    const QImage shot = grabWindow();
    const QPoint corner = deviceCorner(widget, ratio_);
    const int depth = qCeil(width * ratio_);
    const QSize size = (QSizeF(widget->size()) * ratio_).toSize();
    const QList<QRgb> top = topProfile(shot, corner, size.width() / 2, depth);
    QCOMPARE(leftProfile(shot, corner, size.height() / 2, depth), top);
    // Clear of the corners, where the sides meet diagonally.
    const int margin = depth + 2;
    for (int x = margin; x < size.width() - margin; ++x)
        QCOMPARE(topProfile(shot, corner, x, depth), top);
    for (int y = margin; y < size.height() - margin; ++y)
        QCOMPARE(leftProfile(shot, corner, y, depth), top);
}

void TestEvenPictures::menuLineIsUnbroken_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("menuRows");
    QTest::newRow("one row") << int(Levels::Expert) << 1;
    QTest::newRow("two rows") << int(Levels::Beginner) << 2;
}

// The line under each row of menu titles: one colour along the window's
// whole width, on the device rows and in the colour it had before (a row
// of whole device pixels where the style's pieces of line lay).
void TestEvenPictures::menuLineIsUnbroken()
{
    QFETCH(int, level);
    QFETCH(int, menuRows);
    // The style's line under a menu bar, as the window has always shown it.
    const QRgb line = qRgb(0xd6, 0xd6, 0xd6);
    fixture_->game().selectLevel(Level(level));
    QCoreApplication::processEvents();
    const auto* menus = qobject_cast<WrappingMenuBar*>(fixture_->window().menuWidget());
    QVERIFY(menus);
    QCOMPARE(menus->rows().size(), menuRows);
    const QImage shot = grabWindow();
    for (const QMenuBar* row : menus->rows()) {
        const int bottom = row->mapTo(row->window(), QPoint(0, row->height() - 1)).y();
        const QRect lastTitle = row->actionGeometry(row->actions().last());
        const int clear = qRound((lastTitle.right() + row->width()) / 2 * ratio_);
        QList<int> lineRows;
        for (int y = qFloor((bottom - 1) * ratio_); y < qMin(shot.height(), qCeil((bottom + 2) * ratio_)); ++y) {
            if (shot.pixel(clear, y) == line)
                lineRows.append(y);
        }
        QVERIFY(!lineRows.isEmpty());
        QCOMPARE(lineRows.size(), lineRows.last() - lineRows.first() + 1);
        QVERIFY(lineRows.size() <= qCeil(ratio_));
        if (ratio_ == 1)
            QCOMPARE(lineRows, QList<int>{bottom});
        if (ratio_ == 2)
            QCOMPARE(lineRows, (QList<int>{2 * bottom - 1, 2 * bottom}));

        // At whole-number scales the style's own drawing stays as it was,
        // pixel for pixel: below the middle of each title.
        QList<int> columns;
        if (Pictures::isFractionalScale(ratio_) || ratio_ == 1) {
            for (int x = 0; x < shot.width(); ++x)
                columns.append(x);
        } else {
            for (QAction* action : row->actions())
                columns.append(qRound(row->actionGeometry(action).center().x() * ratio_));
        }
        for (int y : lineRows) {
            for (int x : columns)
                QVERIFY2(shot.pixel(x, y) == line, qPrintable(QStringLiteral("gap at (%1, %2)").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestEvenPictures)
#include "tst_evenpictures.moc"
