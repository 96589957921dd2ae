// The field played from the keyboard: the arrows, Home and End move the cell
// cursor; Space, F and D on the cursor's cell run the mouse handlers just as
// a left click, a right click and a press of both buttons there would.
#pragma once

#include "ui/boardcanvas.h"

#include <QPoint>
#include <Qt>

class FieldMouse;

class FieldKeyboard {
public:
    FieldKeyboard(FieldMouse& mouse, BoardCanvas& canvas) : mouse_(mouse), canvas_(canvas) {}

    // Whether the key is one of the field's; any other is left to the window.
    bool onKeyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

private:
    void moveCursor(QPoint cell);
    void click(int key);
    void report(int key, int uncovered, CellPicture pictureBefore);

    FieldMouse& mouse_;
    BoardCanvas& canvas_;
};
