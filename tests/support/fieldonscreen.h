// Finding the game's field on a picture of the screen: the first covered
// tile, and how far covered tiles follow right and down from it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

namespace FieldOnScreen {

// The first pixel where picture, placed at at, differs from the screen (only
// the colour counts); at itself when it does not fit on the screen; (-1, -1)
// when every pixel matches.
QPoint firstDifference(const QImage& screen, const QImage& picture, QPoint at);

bool matches(const QImage& screen, const QImage& picture, QPoint at);

struct Field {
    QPoint origin;   // the screen pixel where cell (1, 1) begins
    int columns = 0;
    int rows = 0;
    int cellPixels = 0;

    QPoint cellTopLeft(int column, int row) const;
};

// The field whose top-left cell is the first place in area (row by row) that
// shows covered, a cell's picture drawn at scale screen pixels a picture pixel.
std::optional<Field> find(const QImage& screen, const QRect& area, const QImage& covered, int scale);

} // namespace FieldOnScreen
