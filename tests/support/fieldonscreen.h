// Finding the game's field on a picture of the screen: the first covered
// tile, and how far covered tiles follow right and down from it; and a field
// drawn at any device pixel ratio compared cell by cell with its pictures.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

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

// The largest difference of the three colour channels.
int channelDifference(QRgb a, QRgb b);

// The canvas of a field drawn at a device pixel ratio, on a picture at
// device resolution: each cell's picture starts on the device pixel nearest
// to the cell's corner.
struct DeviceField {
    QPoint canvasCorner; // the device pixel where the canvas, its edge included, starts
    QSize canvasSize;    // in logical pixels
    qreal ratio = 1;

    QPoint cellCorner(int column, int row) const;
    QRect cell(int column, int row) const;
    // The device pixels that belong to cells alone. The field's edge is a
    // picture of its own: the device pixels it shares with the last column
    // and row of cells blend the two.
    QRect inside() const;
};

struct Difference {
    int compared = 0;  // device pixels compared
    int differing = 0; // of them, those differing by more than the tolerance
    int worst = 0;     // the largest difference of a compared pixel
    QStringList cells; // "(column, row)" of each cell with a differing pixel
};

// The cell's device pixels inside the field compared with picture, the
// cell's picture at device resolution.
Difference compareCell(const QImage& shot, const DeviceField& field, int column, int row, const QImage& picture,
                       int tolerance = 24);
// Every cell of a field of columns x rows compared with the same picture.
Difference compareCells(const QImage& shot, const DeviceField& field, int columns, int rows, const QImage& picture,
                        int tolerance = 24);

} // namespace FieldOnScreen
