#include "tests/support/fieldonscreen.h"

#include "ui/fieldlayout.h"

namespace FieldOnScreen {

QPoint firstDifference(const QImage& screen, const QImage& picture, QPoint at)
{
    if (!screen.rect().contains(QRect(at, picture.size())))
        return at;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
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
    return origin + QPoint((column - 1) * cellPixels, (row - 1) * cellPixels);
}

std::optional<Field> find(const QImage& screen, const QRect& area, const QImage& covered, int scale)
{
    const int cellPixels = FieldLayout::cellSize * scale;
    const QRect searched = area.intersected(screen.rect());
    for (int y = searched.top(); y + cellPixels <= searched.bottom() + 1; ++y) {
        for (int x = searched.left(); x + cellPixels <= searched.right() + 1; ++x) {
            if (!matches(screen, covered, {x, y}))
                continue;
            Field field{{x, y}, 0, 0, cellPixels};
            while (matches(screen, covered, field.cellTopLeft(field.columns + 1, 1)))
                ++field.columns;
            while (matches(screen, covered, field.cellTopLeft(1, field.rows + 1)))
                ++field.rows;
            return field;
        }
    }
    return std::nullopt;
}

} // namespace FieldOnScreen
