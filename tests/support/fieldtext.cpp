// Fields planted from text, and games read back as text.
#include "tests/support/fieldtext.h"

#include "rules/counterclock.h"
#include "rules/game.h"
#include "rules/numbertext.h"
#include "tests/support/recordingview.h"

namespace {

CellCode codeOf(QChar c)
{
    // toLatin1 turns characters outside Latin-1 into 0, which falls to the default and aborts.
    switch (c.toLatin1()) {
    case '.': return Cell::Covered;
    case '*': return Cell::Mine;
    case 'f': return Cell::FlaggedSafe;
    case 'F': return Cell::FlaggedMine;
    case 'q': return Cell::MarkedSafe;
    case 'Q': return Cell::MarkedMine;
    case 'p': return Cell::PressedSafe;
    case 'P': return Cell::PressedMine;
    case 'X': return Cell::Exploded;
    case 'o': return Cell::Opened; // count filled in afterwards
    default:
        // Digits give the count directly, so '3' plants Cell::Opened + 3 whatever the neighbours
        // hold.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('8'))
            return CellCode(Cell::Opened + (c.toLatin1() - '0'));
        // qFatal aborts, so the return below is never reached at run time.
        qFatal("fieldtext: unknown cell character '%c'", c.toLatin1());
    }
    return Cell::Covered;
}

char characterOf(CellCode code)
{
    switch (code) {
    case Cell::Covered: return '.';
    case Cell::Mine: return '*';
    case Cell::FlaggedSafe: return 'f';
    case Cell::FlaggedMine: return 'F';
    case Cell::MarkedSafe: return 'q';
    case Cell::MarkedMine: return 'Q';
    case Cell::PressedSafe: return 'p';
    case Cell::PressedMine: return 'P';
    case Cell::Exploded: return 'X';
    default:
        if (code >= Cell::Opened && code <= Cell::OpenedMax)
            return char('0' + (code - Cell::Opened));
        // '?' stands for any code without a text character, so boardText always produces text.
        return '?';
    }
}

int pictureOf(CellCode code)
{
    switch (code) {
    case Cell::Covered:
    case Cell::Mine: return Tile::Covered;
    case Cell::FlaggedSafe:
    case Cell::FlaggedMine: return Tile::Flag;
    case Cell::MarkedSafe:
    case Cell::MarkedMine: return RecordingView::QuestionMarkPicture;
    case Cell::PressedSafe:
    case Cell::PressedMine: return Tile::Empty;
    case Cell::Exploded: return RecordingView::ExplodedMinePicture;
    // Opened codes become their count's tile index.
    default: return code - Cell::Opened;
    }
}

char pictureCharacter(int picture)
{
    switch (picture) {
    case RecordingView::BackgroundPicture:
    // The background and the covered tile print alike.
    case Tile::Covered: return '#';
    case Tile::Flag: return 'F';
    case Tile::WrongFlag: return 'x';
    case Tile::Mine: return '*';
    case RecordingView::QuestionMarkPicture: return '?';
    case RecordingView::ExplodedMinePicture: return '!';
    default:
        if (picture >= 0 && picture <= 8)
            return char('0' + picture);
        // '~' stands for any other picture number.
        return '~';
    }
}

} // namespace

void plantField(Game& game, GameView& view, const QStringList& rows, Level level)
{
    // An empty list gives a 0 x 0 board; the first row's length sets the width that every other
    // row must match.
    const int columns = rows.isEmpty() ? 0 : int(rows.first().size());
    Board board(columns, int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r) {
        const QString& line = rows.at(r - 1);
        if (line.size() != columns)
            qFatal("fieldtext: rows of different lengths");
        for (int c = 1; c <= columns; ++c)
            board.set(c, r, codeOf(line.at(c - 1)));
    }
    // Counts are filled in a second pass, after every cell is placed, so a mine in a later row is
    // counted too.
    for (int r = 1; r <= rows.size(); ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (rows.at(r - 1).at(c - 1) != QLatin1Char('o'))
                continue;
            int count = 0;
            for (const CellOffset& offset : neighbourRing) {
                const int nc = c + offset.column;
                const int nr = r + offset.row;
                // Off-board neighbours are skipped, so an 'o' in a corner looks at three cells;
                // Cell::countsAsMine decides which codes add to the count.
                if (board.contains(nc, nr) && Cell::countsAsMine(board.at(nc, nr)))
                    ++count;
            }
            board.set(c, r, CellCode(Cell::Opened + count));
        }
    }
    // The board goes to the game before any drawing; Covered and Mine cells get no drawCell call
    // below.
    game.setUpBoard(level, board);

    for (int r = 1; r <= rows.size(); ++r) {
        for (int c = 1; c <= columns; ++c) {
            const CellCode code = board.at(c, r);
            if (code == Cell::Covered || code == Cell::Mine)
                continue;
            const int picture = pictureOf(code);
            // The question mark and the exploded mine have no tile index, so they are drawn with
            // CellPictures constants instead of a cast.
            if (picture == RecordingView::QuestionMarkPicture)
                view.drawCell(c, r, CellPictures::QuestionMark);
            else if (picture == RecordingView::ExplodedMinePicture)
                view.drawCell(c, r, CellPictures::ExplodedMine);
            else
                view.drawCell(c, r, CellPicture(picture));
        }
    }
}

void layOutField(Game& game, RecordingView& view, const QStringList& rows, Level level)
{
    // The view is attached first so it sees the game's calls during setup.
    view.attach(&game);
    plantField(game, view, rows, level);
    // The clock is started before the log is cleared, so any calls it makes to the view are
    // dropped along with the setup's.
    game.startClock(true);
    view.clearLog();
}

QStringList boardText(const Game& game)
{
    const GameSession& session = game.session();
    QStringList rows;
    // Uses the board's own size, while pictureText uses the session's rows and columns.
    for (int r = 1; r <= session.board.rows(); ++r) {
        QString line;
        for (int c = 1; c <= session.board.columns(); ++c)
            line += QLatin1Char(characterOf(session.board.at(c, r)));
        rows << line;
    }
    return rows;
}

QStringList pictureText(const Game& game, const RecordingView& view)
{
    const GameSession& session = game.session();
    QStringList rows;
    for (int r = 1; r <= session.rows; ++r) {
        QString line;
        for (int c = 1; c <= session.columns; ++c)
            line += QLatin1Char(pictureCharacter(view.picture(c, r)));
        rows << line;
    }
    return rows;
}

QStringList callLog(const RecordingView& view)
{
    QStringList lines;
    for (const RecordingView::Call& call : view.calls())
        lines << QString::fromStdString(RecordingView::describe(call));
    return lines;
}

QStringList drawLog(const RecordingView& view)
{
    QStringList lines;
    for (const RecordingView::Call& call : view.calls()) {
        // Only cell drawings are kept; every other call is left out.
        if (call.kind == RecordingView::Kind::DrawCell)
            lines << QString::fromStdString(RecordingView::describe(call));
    }
    return lines;
}

int countCells(const Game& game, CellCode code)
{
    const Board& board = game.session().board;
    int count = 0;
    for (int r = 1; r <= board.rows(); ++r) {
        for (int c = 1; c <= board.columns(); ++c)
            count += board.at(c, r) == code;
    }
    return count;
}

int countMineCells(const Game& game)
{
    const Board& board = game.session().board;
    int count = 0;
    for (int r = 1; r <= board.rows(); ++r) {
        for (int c = 1; c <= board.columns(); ++c)
            count += Cell::isMine(board.at(c, r));
    }
    return count;
}

QStringList levelCalls(const RecordingView& view)
{
    QStringList lines;
    for (const RecordingView::Call& call : view.calls()) {
        switch (call.kind) {
        case RecordingView::Kind::LayoutForField:
            // A layout call without text is written alone; with text it gives two lines, e.g.
            // "checks a" and then "layout 9x9/10" for 9 columns, 9 rows and value 10.
            if (call.text.empty()) {
                lines << QStringLiteral("layout");
                break;
            }
            lines << QStringLiteral("checks ") + QString::fromStdString(call.text)
                  << QStringLiteral("layout %1x%2/%3").arg(call.column).arg(call.row).arg(call.value);
            break;
        case RecordingView::Kind::EndGame: lines << QStringLiteral("message ") + QString::fromStdString(call.text); break;
        case RecordingView::Kind::HallOfFame: lines << QStringLiteral("hall of fame %1").arg(call.value); break;
        // Every other kind of call is left out of the level's log.
        default: break;
        }
    }
    return lines;
}
