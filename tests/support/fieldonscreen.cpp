/*
 * Locates a grid of identical cell pictures on a screenshot, and compares a field drawn at a
 * fractional device pixel ratio with the expected cell pictures. find scans for the first exact
 * match of the covered picture. It then uses Field::cellTopLeft to count the matching cells along
 * the first row and down the first column. DeviceField maps logical cell corners to rounded device
 * pixels. compareCell and compareCells then total the per-pixel channel differences inside the
 * field into a Difference.
 */
#include "tests/support/fieldonscreen.h"

#include "ui/fieldlayout.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace FieldOnScreen {

QPoint firstDifference(const QImage& screen, const QImage& picture, QPoint at)
{
    // A picture that would run off the screen counts as differing at its own start point, so
    // matches returns false instead of reading out of range.
    if (!screen.rect().contains(QRect(at, picture.size())))
        return at;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Masking with 0xFFFFFF drops alpha, so a screen grabbed without alpha still matches
            // an opaque picture.
            if ((screen.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF))
                return at + QPoint(x, y);
        }
    }
    return {-1, -1};
}

bool matches(const QImage& screen, const QImage& picture, QPoint at)
{
    return firstDifference(screen, picture, at) == QPoint(-1, -1);
}

QPoint Field::cellTopLeft(int column, int row) const
{
    // Cells are numbered from 1, so cell (1, 1) sits at origin; with cellPixels 32, cell (3, 2)
    // starts 64 pixels right and 32 down.
    return origin + QPoint((column - 1) * cellPixels, (row - 1) * cellPixels);
}

std::optional<Field> find(const QImage& screen, const QRect& area, const QImage& covered, int scale)
{
    // cellPixels sets both the step between cells and the room a match needs; covered itself is
    // compared at its own size.
    const int cellPixels = FieldLayout::cellSize * scale;
    const QRect searched = area.intersected(screen.rect());
    // bottom() and right() are inclusive, hence the + 1: with searched rows 0 to 99 and cellPixels
    // 16, y runs up to 84, where a cell ends on row 99.
    for (int y = searched.top(); y + cellPixels <= searched.bottom() + 1; ++y) {
        for (int x = searched.left(); x + cellPixels <= searched.right() + 1; ++x) {
            if (!matches(screen, covered, {x, y}))
                continue;
            // Counts start at 0 and the loops below test cell 1 first, so the starting cell counts
            // itself.
            Field field{{x, y}, 0, 0, cellPixels};
            // Columns are counted along row 1 only, and rows down column 1 only; counting stops at
            // the first cell that does not show covered.
            while (matches(screen, covered, field.cellTopLeft(field.columns + 1, 1)))
                ++field.columns;
            while (matches(screen, covered, field.cellTopLeft(1, field.rows + 1)))
                ++field.rows;
            // The first match in row-by-row order wins, and no later match is examined.
            return field;
        }
    }
    return std::nullopt;
}

int channelDifference(QRgb a, QRgb b)
{
    // Alpha is ignored; (10, 200, 30) against (14, 190, 30) gives 10.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QPoint DeviceField::cellCorner(int column, int row) const
{
    // The canvas edge is added in logical pixels before scaling, so rounding happens once on the
    // whole offset.
    const QPoint inCanvas =
        FieldLayout::cellOrigin(column, row) + QPoint(FieldLayout::canvasEdge, FieldLayout::canvasEdge);
    // Each corner is rounded on its own; a logical 17 at ratio 1.5 becomes device pixel 26 (25.5
    // rounded), so neighbouring cells can differ by a device pixel in size.
    return canvasCorner + QPoint(qRound(inCanvas.x() * ratio), qRound(inCanvas.y() * ratio));
}

QRect DeviceField::cell(int column, int row) const
{
    // The cell ends one device pixel before the next cell's corner, so adjacent cells share no
    // pixel.
    return {cellCorner(column, row), cellCorner(column + 1, row + 1) - QPoint(1, 1)};
}

QRect DeviceField::inside() const
{
    // Rounding down leaves out a device pixel that is only partly inside the cells.
    return {canvasCorner, QSize(qFloor((canvasSize.width() - FieldLayout::canvasEdge) * ratio),
                                qFloor((canvasSize.height() - FieldLayout::canvasEdge) * ratio))};
}

Difference compareCell(const QImage& shot, const DeviceField& field, int column, int row, const QImage& picture,
                       int tolerance)
{
    const QRect cell = field.cell(column, row);
    const QRect inside = field.inside();
    Difference difference;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QPoint at = cell.topLeft() + QPoint(x, y);
            // Pixels of the last column or row that fall outside inside() are skipped and are not
            // counted as compared.
            if (!inside.contains(at))
                continue;
            // A pixel missing from either image counts as the largest difference, 255, so a short
            // picture or shot fails instead of passing.
            const int channel = shot.valid(at) && picture.valid(x, y)
                ? channelDifference(shot.pixel(at), picture.pixel(x, y))
                : 255;
            ++difference.compared;
            difference.worst = std::max(difference.worst, channel);
            // A channel difference exactly equal to tolerance still counts as matching.
            if (channel > tolerance)
                ++difference.differing;
        }
    }
    // A cell is named once, however many of its pixels differ.
    if (difference.differing > 0)
        difference.cells << QStringLiteral("(%1, %2)").arg(column).arg(row);
    return difference;
}

Difference compareCells(const QImage& shot, const DeviceField& field, int columns, int rows, const QImage& picture,
                        int tolerance)
{
    Difference all;
    // Cells are visited row by row, so all.cells lists them in that order.
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const Difference one = compareCell(shot, field, column, row, picture, tolerance);
            all.compared += one.compared;
            all.differing += one.differing;
            all.worst = std::max(all.worst, one.worst);
            all.cells += one.cells;
        }
    }
    return all;
}

} // namespace FieldOnScreen
