// The field in the accessibility tree.
#include "ui/boardaccessible.h"

#include <QPointer>

#include <array>

namespace {

// A cell offers no table-cell interface: a screen reader that finds the
// table through it reads the cell's whole row on every move up or down.
class CellAccessible : public QAccessibleInterface {
public:
    /* 1 <= column, row */
    CellAccessible(BoardCanvas* canvas, int column, int row) : canvas_(canvas), column_(column), row_(row) {}

    // A cell stays valid only while its canvas lives and its place lies inside the field; after
    // the field shrinks, cells beyond the new size turn invalid and their name, rect and state
    // come back empty. Only the upper bounds are checked, since the constructor takes 1 <= column,
    // row.
    bool isValid() const override
    {
        return canvas_ && column_ <= canvas_->columns() && row_ <= canvas_->rows();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // Only the name is answered. A retired cell that has been told keeps the name it was told by;
    // any other cell builds its own name and lets the table add a report stored under this
    // object's id.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        if (retired_ && !toldName_.isNull())
            return toldName_;
        const QString own = BoardAccessible::cellName(column_, row_, canvas_->picture(column_, row_));
        // The table is the canvas's interface, which boardFactory builds as a BoardAccessible.
        const auto* board = static_cast<const BoardAccessible*>(table());
        return board ? board->reportedName(this, own) : own;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = BoardCanvas::cellRect(column_, row_);
        return {canvas_->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    // Focused only when the canvas holds the keys, the cursor is on this place, and this object is
    // still the current one in the table, so a retired copy at the same place never reports the
    // focus.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        const auto* board = static_cast<const BoardAccessible*>(table());
        state.focused = canvas_->holdsKeys() && canvas_->cursorCell() == QPoint(column_, row_) && board
            && board->isCurrent(this);
        state.disabled = !canvas_->isEnabled();
        state.invisible = !canvas_->isVisible();
        return state;
    }

    // From 0.
    int columnIndex() const { return column_ - 1; }
    int rowIndex() const { return row_ - 1; }
    // Looked up afresh on each call, so a cell follows whatever interface the toolkit holds for
    // the canvas.
    QAccessibleInterface* table() const
    {
        return canvas_ ? QAccessible::queryAccessibleInterface(canvas_.data()) : nullptr;
    }

    // A renewed cell keeps the name it was last told by: a screen reader
    // takes an object of the same role, name and place for the same one,
    // and would not speak the new cell if the old one took its name too.
    void noteTold() { toldName_ = text(QAccessible::Name); }
    // From now on text() returns toldName_ when one was noted; a cell retired before it was ever
    // told still builds a fresh name.
    void retire() { retired_ = true; }

private:
    QPointer<BoardCanvas> canvas_;
    int column_;
    int row_;
    QString toldName_;
    bool retired_ = false;
};

// Installed once by install(); every other class name gets nullptr, leaving it to the toolkit's
// other factories.
QAccessibleInterface* boardFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(BoardCanvas::staticMetaObject.className()) && object->isWidgetType())
        return new BoardAccessible(static_cast<BoardCanvas*>(object));
    return nullptr;
}

// At most this many renewed-away cells survive; the ninth renewal deletes the oldest one together
// with its report.
constexpr qsizetype keptRetiredCells = 8;

// The cell, when it is one of the table's.
CellAccessible* ownCell(const QAccessibleInterface* table, const QAccessibleInterface* cell)
{
    // dynamic_cast rejects interfaces of other kinds, and the table check rejects a cell of
    // another canvas.
    auto* own = dynamic_cast<CellAccessible*>(const_cast<QAccessibleInterface*>(cell));
    return own && own->table() == table ? own : nullptr;
}

} // namespace

BoardAccessible::BoardAccessible(BoardCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Canvas) {}

BoardAccessible::~BoardAccessible()
{
    // The cells live in the toolkit's cache, not in this object; they are deleted here so that
    // none outlives its table.
    forgetCells();
}

void BoardAccessible::install()
{
    // A function-local static runs its initializer once, so later calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Every picture has its own word; the pressed look of a covered cell is the
// picture of an empty one.
QString BoardAccessible::pictureWord(CellPicture picture)
{
    // The word at position i names tile i, so this list must follow the order of Tile's values.
    static const std::array<QString, Tile::Count> tileWords{
        QStringLiteral("空白"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("未翻开"), QStringLiteral("旗"), QStringLiteral("错旗"),
        QStringLiteral("地雷"),
    };
    // Pictures past the tiles are the question mark and the exploded mine; any other value gets
    // the exploded mine's word.
    if (picture < Tile::Count)
        return tileWords[picture];
    if (picture == CellPictures::QuestionMark)
        return QStringLiteral("问号");
    return QStringLiteral("踩中的地雷");
}

QString BoardAccessible::cellName(int column, int row, CellPicture picture)
{
    // Row comes before column: cellName(5, 3, flag) gives "第3行第5列 旗".
    return QStringLiteral("第%1行第%2列 %3").arg(row).arg(column).arg(pictureWord(picture));
}

BoardCanvas* BoardAccessible::canvas() const
{
    return static_cast<BoardCanvas*>(widget());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role BoardAccessible::role() const
{
    return QAccessible::Canvas;
}

int BoardAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    // Children run row by row: with 16 columns, index 35 is row 2, column 3 from 0, the cell named
    // "第3行第4列".
    return cellAt(index / columns, index % columns);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const CellAccessible* cell = ownCell(this, child);
    if (!cell)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    // Points left of or above the first cell give nullptr here; points past the last cell fall
    // outside cellAt's bounds and give nullptr there.
    const QPoint at = canvas()->mapFromGlobal(QPoint(x, y));
    const QPoint first = BoardCanvas::cellRect(1, 1).topLeft();
    if (at.x() < first.x() || at.y() < first.y())
        return nullptr;
    const QSize cell = BoardCanvas::cellRect(1, 1).size();
    // Integer division picks the cell: 40 pixels right of the first cell's edge with 16-pixel
    // cells is column index 2.
    return cellAt((at.y() - first.y()) / cell.height(), (at.x() - first.x()) / cell.width());
}

QAccessibleInterface* BoardAccessible::focusChild() const
{
    // The cursor counts from 1, cellAt from 0.
    if (!canvas()->holdsKeys() || childCount() == 0)
        return nullptr;
    const QPoint cursor = canvas()->cursorCell();
    return cellAt(cursor.y() - 1, cursor.x() - 1);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const int index = row * columnCount() + column;
    // A cached id whose object the toolkit no longer knows is replaced by a new cell under the
    // same index.
    if (const auto found = cells_.constFind(index); found != cells_.constEnd()) {
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*found))
            return cell;
    }
    auto* cell = new CellAccessible(canvas(), column + 1, row + 1);
    // cells_ is mutable, so this const lookup can cache the new cell.
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QString BoardAccessible::columnDescription(int column) const
{
    return QStringLiteral("第%1列").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const
{
    return QStringLiteral("第%1行").arg(row + 1);
}

int BoardAccessible::columnCount() const
{
    return canvas()->columns();
}

int BoardAccessible::rowCount() const
{
    return canvas()->rows();
}

QAccessibleInterface* BoardAccessible::renewCell(int row, int column, const QString& before, const QString& after)
{
    // Retires the current object first, so the cellAt call below cannot find it and must make a
    // new one.
    const int index = row * columnCount() + column;
    if (const auto found = cells_.constFind(index); found != cells_.constEnd()) {
        if (auto* old = static_cast<CellAccessible*>(QAccessible::accessibleInterface(*found)))
            old->retire();
        retired_.append(*found);
        cells_.erase(found);
    }
    // The list is trimmed before the new cell exists; a trimmed id loses its report too.
    while (retired_.size() > keptRetiredCells) {
        const QAccessible::Id oldest = retired_.takeFirst();
        reports_.remove(oldest);
        if (QAccessible::accessibleInterface(oldest))
            QAccessible::deleteAccessibleInterface(oldest);
    }
    QAccessibleInterface* cell = cellAt(row, column);
    // A report is stored only when it has some text, so renewCell with no texts gives a plain new
    // cell.
    if (cell && (!before.isEmpty() || !after.isEmpty()))
        reports_.insert(QAccessible::uniqueId(cell), {before, after});
    return cell;
}

QAccessibleInterface* BoardAccessible::plainCellAt(int row, int column)
{
    // A cell carrying a report is swapped for a new one without it; a plain cell comes back as it
    // is, so repeated calls keep one object.
    QAccessibleInterface* cell = cellAt(row, column);
    if (cell && reports_.contains(QAccessible::uniqueId(cell)))
        return renewCell(row, column);
    return cell;
}

void BoardAccessible::noteTold(QAccessibleInterface* cell)
{
    if (CellAccessible* own = ownCell(this, cell))
        own->noteTold();
}

QString BoardAccessible::reportedName(const QAccessibleInterface* cell, const QString& ownName) const
{
    const auto found = reports_.constFind(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(cell)));
    if (found == reports_.constEnd())
        return ownName;
    // Empty parts drop out: a before text of "新游戏，16行16列，40个地雷" and own name "第5行第5列 未翻开" join as
    // two parts with one full-width comma.
    QStringList parts{found->first, ownName, found->second};
    parts.removeAll(QString());
    return parts.join(QStringLiteral("，"));
}

bool BoardAccessible::isCurrent(const QAccessibleInterface* cell) const
{
    const CellAccessible* own = ownCell(this, cell);
    if (!own)
        return false;
    const auto found = cells_.constFind(own->rowIndex() * columnCount() + own->columnIndex());
    // The cell's own id must still be the one stored for its place; a renewed-away cell fails
    // here.
    return found != cells_.constEnd() && *found == QAccessible::uniqueId(const_cast<QAccessibleInterface*>(cell));
}

void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Any table change drops every cell and report; later lookups build new ones from the canvas's
    // present size.
    forgetCells();
}

void BoardAccessible::forgetCells()
{
    // Both current and retired ids are deleted, each only if the toolkit still knows it, and then
    // all three records are emptied.
    QList<QAccessible::Id> made = cells_.values();
    made += retired_;
    for (const QAccessible::Id id : std::as_const(made)) {
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    }
    cells_.clear();
    retired_.clear();
    reports_.clear();
}
