// The counter's and the clock's boxes: texts of up to three characters drawn
// exactly as a plain label draws them, longer ones squeezed to show whole,
// and the clock run past 999 by a fast tick.
#include "pictures/palette.h"
#include "tests/ui/windowfixture.h"
#include "ui/counterlabel.h"
#include "ui/fieldlayout.h"
#include "ui/gameclock.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <chrono>

namespace {

QImage drawn(QWidget& label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box's pixels that are not black inside its edge: the text's ink.
QRect inkBounds(const QImage& box)
{
    QRect ink;
    for (int y = 1; y < box.height() - 1; ++y) {
        for (int x = 1; x < box.width() - 1; ++x) {
            if ((box.pixel(x, y) & 0xffffff) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Whole: the ink keeps a black pixel between itself and the edge on every
// side, where a cut text would run into the edge.
bool showsWhole(const QImage& box, QRect* ink)
{
    *ink = inkBounds(box);
    return !ink->isEmpty() && box.rect().adjusted(2, 2, -2, -2).contains(*ink);
}

// The characters told apart across the box: runs of columns that hold a
// good part of a stroke's ink, between columns that hold little or none.
// A box that drops the characters that do not fit shows fewer.
int inkRuns(const QImage& box)
{
    QList<int> mass(box.width());
    for (int x = 1; x < box.width() - 1; ++x) {
        for (int y = 1; y < box.height() - 1; ++y)
            mass[x] += qRed(box.pixel(x, y));
    }
    const int strong = *std::max_element(mass.cbegin(), mass.cend()) / 4;
    int runs = 0;
    for (int x = 1; x < box.width(); ++x)
        runs += mass.at(x) > strong && mass.at(x - 1) <= strong ? 1 : 0;
    return runs;
}

QString describe(const QRect& ink)
{
    return QStringLiteral("ink at x %1 to %2, y %3 to %4")
        .arg(ink.left())
        .arg(ink.right())
        .arg(ink.top())
        .arg(ink.bottom());
}

} // namespace

class TestCounterLabel : public QObject {
    Q_OBJECT

private slots:
    void shortTextsAsAPlainLabel_data();
    void shortTextsAsAPlainLabel();
    void longTextsShowWhole_data();
    void longTextsShowWhole();
    void clockPastNineHundredNinetyNine();
};

void TestCounterLabel::shortTextsAsAPlainLabel_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"", "0", "10", "99", "-1", "-99", "999", "-10"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// The reference is the box as it was built before long texts were
// squeezed: a sunken label with the counter's font, colours and margins.
void TestCounterLabel::shortTextsAsAPlainLabel()
{
    QFETCH(QString, text);
    CounterLabel counter(QStringLiteral("mineCounter"), QStringLiteral("剩余地雷"));
    counter.setText(text);

    SunkenLabel plain(Palette::counterBackground, nullptr);
    plain.setFixedSize(FieldLayout::counterSize);
    plain.setContentsMargins(1, 1, 1, 1);
    plain.setAlignment(Qt::AlignCenter);
    plain.setFont(counter.font());
    plain.setPalette(counter.palette());
    plain.setText(text);

    QCOMPARE(drawn(counter), drawn(plain));
}

void TestCounterLabel::longTextsShowWhole_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"-100", "1000", "1448", "-9999", "99999", "88888"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestCounterLabel::longTextsShowWhole()
{
    QFETCH(QString, text);
    CounterLabel clock(QStringLiteral("clockLabel"), QStringLiteral("用时"));
    clock.setUnit(QStringLiteral("秒"));
    clock.setText(text);
    const QImage box = drawn(clock);
    QCOMPARE(box.size(), FieldLayout::counterSize);

    QRect ink;
    QVERIFY2(showsWhole(box, &ink), qPrintable(describe(ink)));
    const int digits = int(text.count(QRegularExpression(QStringLiteral("[0-9]"))));
    QVERIFY2(inkRuns(box) >= digits, qPrintable(QStringLiteral("%1 runs").arg(inkRuns(box))));
    // Narrower, not smaller: the digits keep the height and the line of
    // short texts (but for a pixel of smoothing) and fill most of the box.
    CounterLabel shortText(QStringLiteral("clockLabel"), QStringLiteral("用时"));
    shortText.setText(QStringLiteral("88"));
    const QRect shortInk = inkBounds(drawn(shortText));
    QVERIFY2(qAbs(ink.top() - shortInk.top()) <= 1 && qAbs(ink.bottom() - shortInk.bottom()) <= 1,
             qPrintable(describe(ink) + QStringLiteral(", short text's ") + describe(shortInk)));
    QVERIFY2(ink.width() >= FieldLayout::counterSize.width() * 2 / 3, qPrintable(describe(ink)));
    // A screen reader still reads the number as it is.
    QCOMPARE(clock.spokenText(), QStringLiteral("用时 %1 秒").arg(text));
}

// The clock's own timer, made fast, runs past 999 seconds to four digits
// and the box shows them whole.
void TestCounterLabel::clockPastNineHundredNinetyNine()
{
    WindowFixture fixture;
    fixture.plant(Fields::quiet);
    fixture.clock()->setTickInterval(std::chrono::milliseconds(1));
    fixture.press(Qt::LeftButton, WindowFixture::cellCentre(4, 4));
    // Its own loop: a test's wait would sleep between the fast ticks.
    QEventLoop loop;
    connect(fixture.clock(), &GameClock::ticked, &loop, [&] {
        if (fixture.clockText().toInt() > 1000)
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    fixture.clock()->setRunning(false);

    auto* clock = fixture.window().findChild<CounterLabel*>(QStringLiteral("clockLabel"));
    const QString shown = clock->text();
    const QImage box = drawn(*clock);
    QCOMPARE(shown.size(), 4);
    QRect ink;
    QVERIFY2(showsWhole(box, &ink), qPrintable(shown + QLatin1Char(' ') + describe(ink)));
    // The same pixels as the box shows any text of its own.
    CounterLabel alone(QStringLiteral("clockLabel"), QStringLiteral("用时"));
    alone.setText(shown);
    QCOMPARE(box, drawn(alone));
}

QTEST_MAIN(TestCounterLabel)
#include "tst_counterlabel.moc"
