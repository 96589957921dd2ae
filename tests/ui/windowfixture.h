// A main window for tests: its message boxes are recorded instead of shown,
// its field can be laid out from a text picture, and the mouse on the field
// is driven by real mouse events.
#pragma once

#include "rules/cellcode.h"
#include "tests/support/windowdriver.h"
#include "ui/gameclock.h"
#include "ui/mainwindow.h"

#include <QEvent>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class CounterLabel;
class FaceButton;

struct ShownMessage {
    QString text;
    MessageStyle style;
    QString title;
};

// The settings come first: the window is made with a store of its own.
class WindowFixture : private IsolatedSettings, public WindowDriver {
public:
    WindowFixture();
    ~WindowFixture() override;

    FaceButton* face() const { return face_; }
    GameClock* clock() const { return clock_; }
    QString clockText() const;
    QString mineCounterText() const;
    const QList<ShownMessage>& messages() const { return messages_; }

    // Shows the window and waits until it is exposed and active.
    bool showAndActivate();

    CellCode cell(int column, int row) const;

    // The middle of a cell in the field's image pixels.
    static QPoint cellCentre(int column, int row);
    // The pixels of a cell as it shows in the field's image.
    QImage cellImage(int column, int row) const;

    // Mouse events on the canvas at image pixels, which may lie outside it.
    void press(Qt::MouseButton button, QPoint imagePos);
    void doubleClick(Qt::MouseButton button, QPoint imagePos);
    void release(Qt::MouseButton button, QPoint imagePos);
    void move(QPoint imagePos);
    void click(Qt::MouseButton button, QPoint imagePos);

protected:
    // Recorded; a real box runs a modal loop, so pending events go through as they would.
    void messageShown(const QString& text, MessageStyle style, const QString& title) override;

private:
    FaceButton* face_;
    GameClock* clock_;
    CounterLabel* mineCounter_;
    CounterLabel* clockLabel_;
    QList<ShownMessage> messages_;
};

// The tile of the tile sheet that a cell shows.
QImage tileImage(TileIndex tile);

// Fields the tests share, drawn as for plant().
namespace Fields {
// (1, 1) uncovered so the mines stay where planted; (3, 3) lies in an
// empty region, (7, 4) and (1, 8) are mines.
inline const QStringList quiet{
    "o.......",
    "........",
    "........",
    "......*.",
    "........",
    "........",
    "........",
    "*.......",
};
// A 1 at (3, 3) whose one mine, at (2, 2), is flagged: a chord on it
// uncovers the rest of its block.
inline const QStringList chord{
    "o.......",
    ".F......",
    "..o.....",
    "........",
    "........",
    "........",
    "........",
    ".......*",
};
} // namespace Fields
