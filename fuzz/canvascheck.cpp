// The canvas checked against the rules' board. Run after every event, so
// the cells are compared row by row with the pictures kept in the canvas's
// own format; only the question mark, which is drawn text, goes through the
// slower comparison of the real-window tests.
#include "fuzz/canvascheck.h"

#include "dialogs/messagebox.h"
#include "tests/support/fieldpictures.h"
#include "ui/boardcanvas.h"
#include "ui/fieldlayout.h"

#include "pictures/pictures.h"

#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

// The title of a win's message gives Won; any other message gives Lost.
FuzzWindow::FuzzWindow()
{
    setMessageHook([this](const QString&, MessageStyle, const QString& title) {
        outcome = title == QString::fromUtf8(winMessageTitle) ? Outcome::Won : Outcome::Lost;
    });
}

// The hook captures this window, so it is removed before the window goes.
FuzzWindow::~FuzzWindow()
{
    setMessageHook({});
}

// Each cleared board starts the outcome over, before the base class redraws it.
void FuzzWindow::clearBoard()
{
    outcome = Outcome::Playing;
    MainWindow::clearBoard();
}

// A copy with mayBeRecord cleared, so the base class never takes the path of a new record.
void FuzzWindow::endGame(const GameEnd& end)
{
    GameEnd noRecord = end;
    noRecord.mayBeRecord = false;
    MainWindow::endGame(noRecord);
}

namespace CanvasCheck {
namespace {

constexpr int cellSize = FieldLayout::cellSize;

// Built once on first use; converted to RGB32 so its rows compare pixel by pixel with the canvas
// image, which cells() requires to be RGB32.
const QImage& tilePicture(TileIndex tile)
{
    static const auto pictures = [] {
        std::array<QImage, Tile::Count> all;
        for (TileIndex i = 0; i < Tile::Count; ++i)
            all[std::size_t(i)] = Pictures::tile(i).convertToFormat(QImage::Format_RGB32);
        return all;
    }();
    return pictures[std::size_t(tile)];
}

const QImage& explodedPicture()
{
    static const QImage picture = Pictures::explodedMine().convertToFormat(QImage::Format_RGB32);
    return picture;
}

// The cell square must lie inside the image before any scan line is read, or the pointers would
// run past the image's rows.
bool sameRows(const QImage& image, QPoint at, const QImage& picture)
{
    if (!image.rect().contains(QRect(at, QSize(cellSize, cellSize))))
        return false;
    for (int y = 0; y < cellSize; ++y) {
        // A plain loop: memcmp is intercepted by the sanitizer, which costs
        // more than the comparison of 16 pixels.
        const auto* shown = reinterpret_cast<const QRgb*>(image.constScanLine(at.y() + y)) + at.x();
        const auto* wanted = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!std::equal(shown, shown + cellSize, wanted))
            return false;
    }
    return true;
}

// The cell the left button holds down: the pointer's last cell, while only
// the left button is down and the cell is covered.
bool heldDown(FuzzWindow& window, int column, int row)
{
    // Only a covered cell, or one whose code is Mine, shows pressed; a flag or an opened cell
    // under the pointer keeps its own look.
    const CellCode code = window.game().session().board.at(column, row);
    const MousePosition last = window.mouse().lastPosition();
    return window.mouse().buttonState() == 1 && cellOfPixel(last.x) == column && cellOfPixel(last.y) == row
        && (code == Cell::Covered || code == Cell::Mine);
}

} // namespace

void fail(FuzzWindow& window, const char* what, int column, int row)
{
    const GameSession& s = window.game().session();
    std::fprintf(stderr, "canvas: %s at cell (%d, %d); field %d x %d, buttonState %d, outcome %d\n", what, column,
                 row, s.columns, s.rows, window.mouse().buttonState(), int(window.outcome));
    for (int r = 1; r <= s.board.rows(); ++r) {
        for (int c = 1; c <= s.board.columns(); ++c)
            std::fprintf(stderr, "%4d", s.board.at(c, r));
        std::fputc('\n', stderr);
    }
    std::abort();
}

// The format and size checks come first, since sameRows reads the image's rows as QRgb.
void cells(FuzzWindow& window, const BoardCanvas& canvas)
{
    using Look = FieldPictures::Look;
    const GameSession& session = window.game().session();
    const QImage& image = canvas.image();
    if (image.size() != canvas.contentsRect().size() || image.format() != QImage::Format_RGB32)
        fail(window, "the retained image does not fill the canvas");
    // The image needs one pixel beyond the last cell on each side: for example 9 columns need a
    // width of at least 9 * cellSize + 1.
    if (image.width() < session.columns * cellSize + 1 || image.height() < session.rows * cellSize + 1)
        fail(window, "the retained image is smaller than the field");
    for (int row = 1; row <= session.rows; ++row) {
        for (int column = 1; column <= session.columns; ++column) {
            Look look = FieldPictures::lookOf(session.board.at(column, row), window.outcome);
            // The pressed look is only drawn during play; once a game ends, its pictures stand as
            // they are.
            if (window.outcome == FuzzWindow::Outcome::Playing && heldDown(window, column, row))
                look = {Look::Tile, Tile::Empty};
            const QPoint at = FieldPictures::cellTopLeft(column, row);
            // Tiles and the exploded mine take the fast row comparison; any other look goes
            // through FieldPictures::shows.
            const bool shown = look.kind == Look::Tile   ? sameRows(image, at, tilePicture(look.tile))
                : look.kind == Look::ExplodedMine ? sameRows(image, at, explodedPicture())
                                                  : FieldPictures::shows(image, at, look);
            if (!shown)
                fail(window, qPrintable(QStringLiteral("the cell does not show ") + FieldPictures::describe(look)),
                     column, row);
        }
    }
}

void paint(FuzzWindow& window, BoardCanvas& canvas)
{
    // grab() renders the whole widget, edge included, so only its contents rect is compared with
    // the retained image.
    const QImage painted = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (painted.copy(canvas.contentsRect()) != canvas.image())
        fail(window, "a paint of the canvas does not show its retained image");
}

} // namespace CanvasCheck
