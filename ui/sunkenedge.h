// The sunken edges of the window's labels and of the field.
#pragma once

#include <QLabel>

class QColor;
class QPainter;
class QRect;

// Draws an edge of 1 or 2 pixels inside outer: dark at the top and left,
// light at the bottom and right, so the area looks pressed into the window.
void drawSunkenEdge(QPainter& painter, const QRect& outer, int width);

// A label filled with one colour inside a sunken edge of 1 pixel: the strip
// above the field and the number boxes on it.
class SunkenLabel : public QLabel {
public:
    SunkenLabel(const QColor& background, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
