// The field played from the keyboard.
#include "ui/fieldkeyboard.h"

#include "ui/boardcanvas.h"
#include "ui/fieldlayout.h"
#include "ui/fieldmouse.h"

#include <QGuiApplication>

bool FieldKeyboard::onKeyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || canvas_.columns() == 0)
        return false;
    const QPoint cursor = canvas_.cursorCell();
    switch (key) {
    case Qt::Key_Left: moveCursor(cursor - QPoint(1, 0)); return true;
    case Qt::Key_Right: moveCursor(cursor + QPoint(1, 0)); return true;
    case Qt::Key_Up: moveCursor(cursor - QPoint(0, 1)); return true;
    case Qt::Key_Down: moveCursor(cursor + QPoint(0, 1)); return true;
    case Qt::Key_Home: moveCursor(QPoint(1, cursor.y())); return true;
    case Qt::Key_End: moveCursor(QPoint(canvas_.columns(), cursor.y())); return true;
    case Qt::Key_Space:
    case Qt::Key_F:
    case Qt::Key_D:
        // A held key repeats; a click is one press.
        if (!autoRepeat)
            click(key);
        return true;
    default: return false;
    }
}

// Stops at the edges, and says so.
void FieldKeyboard::moveCursor(QPoint cell)
{
    const QPoint bounded(qBound(1, cell.x(), canvas_.columns()), qBound(1, cell.y(), canvas_.rows()));
    const bool stays = bounded == canvas_.cursorCell() && canvas_.isCursorShown();
    canvas_.moveCursor(bounded);
    if (stays)
        canvas_.reportAtCursor(QStringLiteral("边缘"));
}

// The mouse's handlers at the centre of the cell, in the order a mouse sends
// them. A finished game disables the field, and a disabled field hears no
// more of the mouse: the handlers after that step are left out, as the
// mouse's would be. A button held on the mouse meanwhile would mix its
// presses into these, so nothing happens then.
void FieldKeyboard::click(int key)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    const QPoint cell = canvas_.cursorCell();
    const int x = (cell.x() - 1) * FieldLayout::cellSize + FieldLayout::cellSize / 2;
    const int y = (cell.y() - 1) * FieldLayout::cellSize + FieldLayout::cellSize / 2;

    using Handler = void (FieldMouse::*)(int, int);
    static constexpr Handler leftClick[] = {&FieldMouse::onLeftPressed, &FieldMouse::onLeftReleased};
    static constexpr Handler rightClick[] = {&FieldMouse::onRightPressed, &FieldMouse::onRightReleased};
    static constexpr Handler bothButtons[] = {&FieldMouse::onLeftPressed, &FieldMouse::onRightPressed,
                                              &FieldMouse::onLeftReleased, &FieldMouse::onRightReleased};
    const int uncoveredBefore = canvas_.uncoveredCount();
    const CellPicture pictureBefore = canvas_.picture(cell.x(), cell.y());
    const auto run = [&](const auto& handlers) {
        for (const Handler handler : handlers) {
            if (!canvas_.isEnabled())
                return;
            (mouse_.*handler)(x, y);
        }
    };
    if (key == Qt::Key_Space)
        run(leftClick);
    else if (key == Qt::Key_F)
        run(rightClick);
    else
        run(bothButtons);
    report(key, canvas_.uncoveredCount() - uncoveredBefore, pictureBefore);
}

// Every key is answered: the cell's new name tells what it shows now; how
// many cells opened is added where more than the cell itself did, and a
// key that changed nothing says so. A new game started meanwhile (by a
// finished game's dialogs) has been told already.
void FieldKeyboard::report(int key, int uncovered, CellPicture pictureBefore)
{
    const QPoint cell = canvas_.cursorCell();
    const bool cellChanged = canvas_.picture(cell.x(), cell.y()) != pictureBefore;
    QString what;
    if (uncovered > 1 || (uncovered == 1 && (key == Qt::Key_D || !cellChanged)))
        what = QStringLiteral("翻开%1格").arg(uncovered);
    else if (!cellChanged && uncovered == 0)
        what = QStringLiteral("无变化");
    canvas_.reportAtCursor({}, what);
}
