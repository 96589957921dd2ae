// The cells' expected pictures and their comparison with the screen.
#include "tests/support/fieldpictures.h"

#include "pictures/pictures.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace FieldPictures {
namespace {

// The side of a cell's picture in field-image pixels; cellTopLeft and every scan below step by it.
constexpr int cellSize = 16;

bool sameColour(QRgb a, QRgb b)
{
    // Alpha is masked away, so only red, green and blue decide.
    return (a & 0xffffff) == (b & 0xffffff);
}

Look tileLook(TileIndex tile)
{
    return {Look::Tile, tile};
}

// The mark is navy text drawn on the raised tile and smoothed into it:
// every pixel that differs from the tile must lie between the tile's colour
// and navy, and enough of them must be navy or nearly so to form a glyph.
bool showsQuestionMark(const QImage& shot, QPoint at)
{
    constexpr QRgb navy = qRgb(0x00, 0x00, 0x80);
    // A channel may overshoot the range between the tile's colour and navy by up to 3.
    constexpr int tolerance = 3;
    // A pixel counts as ink when every channel is less than 0x40 from navy's.
    constexpr int nearNavy = 0x40;
    auto between = [](int value, int a, int b) {
        return value >= std::min(a, b) - tolerance && value <= std::max(a, b) + tolerance;
    };
    const QImage raised = Pictures::tile(Tile::Covered);
    int inkPixels = 0;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            const QRgb pixel = shot.pixel(at.x() + x, at.y() + y);
            const QRgb tile = raised.pixel(x, y);
            // Pixels identical to the raised tile are background and neither help nor hurt.
            if (sameColour(pixel, tile))
                continue;
            // One pixel whose colour lies outside that range rules the mark out.
            if (!between(qRed(pixel), qRed(tile), qRed(navy)) || !between(qGreen(pixel), qGreen(tile), qGreen(navy))
                || !between(qBlue(pixel), qBlue(tile), qBlue(navy)))
                return false;
            if (std::abs(qRed(pixel) - qRed(navy)) < nearNavy && std::abs(qGreen(pixel) - qGreen(navy)) < nearNavy
                && std::abs(qBlue(pixel) - qBlue(navy)) < nearNavy)
                ++inkPixels;
        }
    }
    // At least eight ink pixels are required, so a tile whose changed pixels are all faint counts
    // as no mark.
    return inkPixels >= 8;
}

// The cursor's rings, in a cell's picture: the dark one at one pixel from
// the picture's edge, the light one inside it.
bool onRing(int x, int y, int inset)
{
    // With inset 1 the ring runs where x or y is 1 or 14; with inset 2, where it is 2 or 13.
    const int far = cellSize - 1 - inset;
    const bool inside = x >= inset && x <= far && y >= inset && y <= far;
    // Only the square's outline is on the ring, not its interior.
    return inside && (x == inset || x == far || y == inset || y == far);
}

// The picture under the cursor's rings: the look's own, or the raised tile
// below a question mark.
QImage basePicture(const Look& look)
{
    switch (look.kind) {
    case Look::Tile: return Pictures::tile(look.tile);
    case Look::ExplodedMine: return Pictures::explodedMine();
    // The question mark's pixels are not known exactly, so the ring pixels are restored to the
    // plain raised tile, and showsQuestionMark then treats them as background.
    case Look::QuestionMark: return Pictures::tile(Tile::Covered);
    }
    // Reached only when kind holds a value outside the enum.
    return {};
}

// Checks the rings and puts the look's pixels back in their place.
bool takeCursorOff(QImage& field, QPoint topLeft, const Look& look)
{
    constexpr QRgb dark = qRgb(0x04, 0x02, 0x04);
    constexpr QRgb light = qRgb(0xFC, 0xFE, 0xFC);
    const QImage base = basePicture(look);
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            const QPoint at = topLeft + QPoint(x, y);
            // A cell that runs off the shot fails the check instead of reading outside the image.
            if (!field.rect().contains(at))
                return false;
            // The two rings never share a pixel, so each ring pixel is checked against exactly one
            // colour.
            const bool darkRing = onRing(x, y, 1);
            if (!darkRing && !onRing(x, y, 2))
                continue;
            if (!sameColour(field.pixel(at), darkRing ? dark : light))
                return false;
            // Restoring in place lets fieldShows compare the cell afterwards as if no cursor were
            // drawn; when a check fails, the pixels before the mismatch are already restored.
            field.setPixel(at, base.pixel(x, y));
        }
    }
    return true;
}

} // namespace

QPoint cellTopLeft(int column, int row)
{
    // The + 1 shifts every cell one pixel right and down; cell (2, 3) starts at pixel (17, 33).
    return {(column - 1) * cellSize + 1, (row - 1) * cellSize + 1};
}

Look lookOf(CellCode code, MirrorGame::Outcome outcome)
{
    using Outcome = MirrorGame::Outcome;
    // The outcome is checked before the code: a won game shows Mine and MarkedMine as flags, and a
    // lost one shows them as mines, with wrong flags on safe cells that were flagged.
    if (outcome == Outcome::Won) {
        if (code == Cell::Mine || code == Cell::MarkedMine)
            return tileLook(Tile::Flag);
        if (code == Cell::FlaggedSafe)
            return tileLook(Tile::WrongFlag);
    } else if (outcome == Outcome::Lost) {
        if (code == Cell::FlaggedSafe || code == Cell::MarkedSafe)
            return tileLook(Tile::WrongFlag);
        if (code == Cell::Mine || code == Cell::MarkedMine)
            return tileLook(Tile::Mine);
    }

    // Opened codes become tile indexes by subtracting Cell::Opened, so Opened + 3 shows tile index
    // 3.
    if (code >= Cell::Opened && code <= Cell::OpenedMax)
        return tileLook(code - Cell::Opened);
    switch (code) {
    case Cell::FlaggedMine:
    case Cell::FlaggedSafe: return tileLook(Tile::Flag);
    case Cell::MarkedMine:
    case Cell::MarkedSafe: return {Look::QuestionMark, Tile::Covered};
    case Cell::PressedMine:
    // A pressed cell looks like an empty opened one.
    case Cell::PressedSafe: return tileLook(Tile::Empty);
    case Cell::Exploded: return {Look::ExplodedMine, Tile::Covered};
    default: return tileLook(Tile::Covered);
    }
}

bool showsPicture(const QImage& shot, QPoint topLeft, const QImage& picture)
{
    // A picture that does not fit counts as not shown.
    if (!shot.rect().contains(QRect(topLeft, picture.size())))
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!sameColour(shot.pixel(topLeft.x() + x, topLeft.y() + y), picture.pixel(x, y)))
                return false;
        }
    }
    return true;
}

bool shows(const QImage& shot, QPoint cellTopLeft, const Look& look)
{
    // Checked up front because showsQuestionMark reads its 16 x 16 pixels without bounds checks.
    if (!shot.rect().contains(QRect(cellTopLeft, QSize(cellSize, cellSize))))
        return false;
    switch (look.kind) {
    case Look::Tile: return showsPicture(shot, cellTopLeft, Pictures::tile(look.tile));
    case Look::ExplodedMine: return showsPicture(shot, cellTopLeft, Pictures::explodedMine());
    case Look::QuestionMark: return showsQuestionMark(shot, cellTopLeft);
    }
    return false;
}

QString describe(const Look& look)
{
    switch (look.kind) {
    case Look::Tile: return QStringLiteral("tile %1").arg(look.tile);
    case Look::ExplodedMine: return QStringLiteral("the exploded mine");
    case Look::QuestionMark: return QStringLiteral("a question mark");
    }
    return {};
}

bool fieldShows(const QImage& shot, const MirrorGame& mirror, std::optional<QPoint> pressedCell, QString* why,
                std::optional<QPoint> cursorCell)
{
    const GameSession& session = mirror.session();
    QStringList differences;
    // The copy lets takeCursorOff restore pixels without changing the caller's shot.
    QImage field = shot;
    // The cursor is taken off first, so the loop below checks the picture under it like any other
    // cell.
    if (cursorCell) {
        const QPoint cell = *cursorCell;
        const Look look = lookOf(session.board.at(cell.x(), cell.y()), mirror.outcome());
        // The cursor cell's look comes from lookOf alone; pressedCell plays no part here.
        if (!takeCursorOff(field, cellTopLeft(cell.x(), cell.y()), look))
            differences << QStringLiteral("(%1, %2) should show the cursor over %3")
                               .arg(cell.x())
                               .arg(cell.y())
                               .arg(describe(look));
    }
    for (int row = 1; row <= session.rows; ++row) {
        for (int column = 1; column <= session.columns; ++column) {
            const CellCode code = session.board.at(column, row);
            Look look = lookOf(code, mirror.outcome());
            // Only a Covered or Mine cell is drawn sunk under the button; a flagged or marked cell
            // keeps its look.
            if (pressedCell == QPoint(column, row) && (code == Cell::Covered || code == Cell::Mine))
                look = tileLook(Tile::Empty);
            if (!shows(field, cellTopLeft(column, row), look))
                differences << QStringLiteral("(%1, %2) code %3 should show %4")
                                   .arg(column)
                                   .arg(row)
                                   .arg(code)
                                   .arg(describe(look));
        }
    }
    if (differences.isEmpty())
        return true;
    // why may be null when the caller wants only the verdict.
    if (why) {
        // At most eight cells are listed; the count before the colon is still the full number, and
        // "; ..." marks the cut.
        constexpr int shown = 8;
        *why = QStringLiteral("%1 cells differ: %2%3")
                   .arg(differences.size())
                   .arg(differences.mid(0, shown).join(QStringLiteral("; ")))
                   .arg(differences.size() > shown ? QStringLiteral("; ...") : QString());
    }
    return false;
}

} // namespace FieldPictures
