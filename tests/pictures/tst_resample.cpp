// Resampling by area for fractional scale factors, against cases worked out
// by hand: each device pixel the average of the picture under it.
#include "pictures/resample.h"

#include <QTest>

namespace {

// A picture of grey levels, one text row per picture row.
QImage greys(const QList<QList<int>>& rows)
{
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(rows[y][x], rows[y][x], rows[y][x]));
    }
    return picture;
}

QList<QList<int>> greysOf(const QImage& image)
{
    QList<QList<int>> rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append(QList<int>());
        for (int x = 0; x < image.width(); ++x)
            rows.last().append(qGray(image.pixel(x, y)));
    }
    return rows;
}

// A ramp from left to right: column x has grey 16 x.
QImage ramp()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgb(16 * x, 16 * x, 16 * x));
    }
    return picture;
}

} // namespace

class TestResample : public QObject {
    Q_OBJECT

private slots:
    void averagesByArea_data();
    void averagesByArea();
    void wholeScalesGiveExactBlocks_data();
    void wholeScalesGiveExactBlocks();
    void partlyCoveredEdges();
    void fractionalScale_data();
    void fractionalScale();
};

void TestResample::averagesByArea_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QList<QList<int>>>("expected");

    // Each device pixel takes 2/3 of a picture pixel: the middle row and
    // column lie on both halves of the checker, 127.5 rounding up.
    QTest::newRow("2x2 checker at 1.5") << greys({{0, 255}, {255, 0}}) << 1.5 << QPointF()
                                        << QList<QList<int>>{{0, 128, 255}, {128, 128, 128}, {255, 128, 0}};
    // Device pixel d covers [0.8 d, 0.8 d + 0.8): 0, then 0.2 of 0 and 0.6 of 16,
    // 0.4 of 16 and 0.4 of 32, 0.6 of 32 and 0.2 of 48, then 48 alone.
    const QList<int> rampRow{0, 12, 24, 36, 48, 64, 76, 88, 100, 112, 128, 140, 152, 164, 176, 192, 204, 216, 228, 240};
    QTest::newRow("16x16 ramp at 1.25 -> 20x20") << ramp() << 1.25 << QPointF()
                                                 << QList<QList<int>>(20, rampRow);
    // Half a device pixel in: the first device pixel holds only the first
    // picture pixel, the second covers [0.4, 1.2) of the picture, 0.6 of 0 and
    // 0.2 of 200. The row's 1.25 device pixels fill two, the second alone.
    QTest::newRow("two pixels at 1.25, half a pixel in")
        << greys({{0, 200}}) << 1.25 << QPointF(0.5, 0)
        << QList<QList<int>>{{0, 50, 200}, {0, 50, 200}};
    QTest::newRow("scale 1 copies") << greys({{1, 2, 3}, {4, 5, 6}}) << 1.0 << QPointF()
                                    << QList<QList<int>>{{1, 2, 3}, {4, 5, 6}};
}

void TestResample::averagesByArea()
{
    QFETCH(QImage, picture);
    QFETCH(qreal, scale);
    QFETCH(QPointF, at);
    QFETCH(QList<QList<int>>, expected);

    const QImage result = Pictures::resampleByArea(picture, scale, at);
    QCOMPARE(result.format(), QImage::Format_RGB32);
    QCOMPARE(greysOf(result), expected);
}

void TestResample::wholeScalesGiveExactBlocks_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void TestResample::wholeScalesGiveExactBlocks()
{
    QFETCH(int, scale);
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y * 29 + 11) % 256));
    }
    const QImage blocks = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(Pictures::resampleByArea(picture, scale), blocks);
    QVERIFY(!Pictures::isFractionalScale(scale));
}

// A white pixel at 1.5 reaches half into the next device pixels: blended,
// the covered share is the opacity; filled, the pixel shows the picture alone.
void TestResample::partlyCoveredEdges()
{
    const QImage white = greys({{255}});
    const QImage blended = Pictures::resampleByArea(white, 1.5, {}, Pictures::PartlyCovered::Blend);
    QCOMPARE(blended.size(), QSize(2, 2));
    QCOMPARE(blended.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(blended.pixel(0, 0), qRgba(255, 255, 255, 255));
    QCOMPARE(qAlpha(blended.pixel(1, 0)), 128);
    QCOMPARE(qAlpha(blended.pixel(0, 1)), 128);
    QCOMPARE(qAlpha(blended.pixel(1, 1)), 64);

    const QImage filled = Pictures::resampleByArea(white, 1.5, {}, Pictures::PartlyCovered::Fill);
    QCOMPARE(filled.format(), QImage::Format_RGB32);
    QCOMPARE(greysOf(filled), (QList<QList<int>>{{255, 255}, {255, 255}}));
}

void TestResample::fractionalScale_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("fractional");
    QTest::newRow("1") << 1.0 << false;
    QTest::newRow("2") << 2.0 << false;
    QTest::newRow("1.25") << 1.25 << true;
    QTest::newRow("1.5") << 1.5 << true;
    QTest::newRow("1.75") << 1.75 << true;
}

void TestResample::fractionalScale()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, fractional);
    QCOMPARE(Pictures::isFractionalScale(ratio), fractional);
}

QTEST_GUILESS_MAIN(TestResample)
#include "tst_resample.moc"
