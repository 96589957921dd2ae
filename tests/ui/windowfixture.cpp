// A main window for tests.
#include "tests/ui/windowfixture.h"

#include "ui/boardcanvas.h"
#include "ui/counterlabel.h"
#include "ui/facebutton.h"
#include "ui/fieldlayout.h"
#include "ui/gameclock.h"

#include <QCoreApplication>
#include <QTest>

#include "pictures/pictures.h"

WindowFixture::WindowFixture()
{
    // Looks the controls up by object name once, after the base classes have built the window. A
    // missing name leaves the pointer null.
    face_ = window().findChild<FaceButton*>(QStringLiteral("faceButton"));
    clock_ = window().findChild<GameClock*>(QStringLiteral("gameClock"));
    mineCounter_ = window().findChild<CounterLabel*>(QStringLiteral("mineCounter"));
    clockLabel_ = window().findChild<CounterLabel*>(QStringLiteral("clockLabel"));
}

void WindowFixture::messageShown(const QString& text, MessageStyle style, const QString& title)
{
    messages_.append({text, style, title});
    QCoreApplication::processEvents();
}

WindowFixture::~WindowFixture() = default;

QString WindowFixture::clockText() const
{
    return clockLabel_->text();
}

QString WindowFixture::mineCounterText() const
{
    return mineCounter_->text();
}

bool WindowFixture::showAndActivate()
{
    window().show();
    window().activateWindow();
    // The && short-circuits: if the window is never exposed, the active wait is skipped and false
    // comes back.
    return QTest::qWaitForWindowExposed(&window()) && QTest::qWaitForWindowActive(&window());
}

CellCode WindowFixture::cell(int column, int row) const
{
    return session().board.at(column, row);
}

QPoint WindowFixture::cellCentre(int column, int row)
{
    // Columns and rows count from 1 on a 16-pixel grid: (1, 1) gives (8, 8), and (4, 8) gives (56,
    // 120).
    return {(column - 1) * 16 + 8, (row - 1) * 16 + 8};
}

QImage WindowFixture::cellImage(int column, int row) const
{
    // A 16x16 crop starting at the cell's origin as FieldLayout places it, so it compares directly
    // with tileImage.
    return canvas()->image().copy(QRect(FieldLayout::cellOrigin(column, row), QSize(16, 16)));
}

void WindowFixture::press(Qt::MouseButton button, QPoint imagePos)
{
    sendMouse(QEvent::MouseButtonPress, button, imagePos);
}

void WindowFixture::doubleClick(Qt::MouseButton button, QPoint imagePos)
{
    sendMouse(QEvent::MouseButtonDblClick, button, imagePos);
}

void WindowFixture::release(Qt::MouseButton button, QPoint imagePos)
{
    sendMouse(QEvent::MouseButtonRelease, button, imagePos);
}

void WindowFixture::move(QPoint imagePos)
{
    sendMouse(QEvent::MouseMove, Qt::NoButton, imagePos);
}

void WindowFixture::click(Qt::MouseButton button, QPoint imagePos)
{
    // Press and release happen at the same point with no move between.
    press(button, imagePos);
    release(button, imagePos);
}

QImage tileImage(TileIndex tile)
{
    // Tiles sit in one row of 16-pixel squares, with tile n starting at x = n * 16; RGB32 matches
    // the format the tests convert grabs to.
    return Pictures::tileSheet().convertToFormat(QImage::Format_RGB32).copy(tile * 16, 0, 16, 16);
}
