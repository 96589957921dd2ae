// The rules beside the real program.
#include "tests/support/mirrorgame.h"

// view_ is declared before game_, so it exists when the game takes it; it is attached before the
// options and level are set, so the first layout already sees the game's session.
MirrorGame::MirrorGame(Level level, bool marks, bool judgeFlags) : game_(view_)
{
    view_.attach(&game_);
    // Only the counts are read: a long run keeps no log.
    view_.keepLog = false;
    game_.setOptions({judgeFlags, marks});
    game_.selectLevel(level);
}

MirrorGame::Outcome MirrorGame::outcome() const
{
    // A game is over only once the canvas is disabled and a message has been shown; the last
    // message's title tells a win from a loss.
    if (view_.boardEnabled || view_.messageCount == 0)
        return Outcome::Playing;
    return view_.lastMessage.title == winMessageTitle ? Outcome::Won : Outcome::Lost;
}

QList<QPoint> MirrorGame::cellsWhere(const CellTest& test) const
{
    const GameSession& state = session();
    QList<QPoint> cells;
    for (int row = 1; row <= state.rows; ++row) {
        for (int column = 1; column <= state.columns; ++column) {
            if (test(state.board.at(column, row)))
                cells << QPoint(column, row);
        }
    }
    return cells;
}

QList<QPoint> MirrorGame::neighboursWhere(QPoint cell, const CellTest& test) const
{
    const GameSession& state = session();
    QList<QPoint> cells;
    for (const CellOffset& offset : neighbourRing) {
        const QPoint next = cell + QPoint(offset.column, offset.row);
        if (state.inField(next.x(), next.y()) && test(state.board.at(next.x(), next.y())))
            cells << next;
    }
    return cells;
}

std::optional<QPoint> MirrorGame::numberToChord() const
{
    // Counts 1 to 8 only: Cell::Opened itself, an uncovered 0, is left out.
    const auto isNumber = [](CellCode code) { return code > Cell::Opened && code <= Cell::OpenedMax; };
    for (const QPoint& cell : cellsWhere(isNumber)) {
        const int mines = session().board.at(cell.x(), cell.y()) - Cell::Opened;
        // A number qualifies when exactly that many neighbours are unflagged covered mines and at
        // least one neighbour is a covered safe cell.
        if (neighboursWhere(cell, isCoveredMine).size() == mines && !neighboursWhere(cell, isCoveredSafe).isEmpty())
            return cell;
    }
    return std::nullopt;
}
