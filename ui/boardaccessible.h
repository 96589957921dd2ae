// The field in the accessibility tree: a canvas of rows x columns cells,
// each named after its place and what it shows ("第3行第5列 旗"), with the
// table interface that finds a cell by row and column. Screen readers read a
// whole row of a table on every move up or down, and take a cell that offers
// a table-cell interface as part of a table; a canvas of plain cells they
// read one cell at a time.
#pragma once

#include "ui/boardcanvas.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardCanvas* canvas);
    ~BoardAccessible() override;

    // Makes the toolkit build this for every BoardCanvas; once is enough.
    static void install();

    // The word for a picture, and a cell's whole name. 1 <= column, row
    static QString pictureWord(CellPicture picture);
    static QString cellName(int column, int row, CellPicture picture);

    BoardCanvas* canvas() const;

    // The cell as a new object in the tree, whose name carries the report
    // before or after the cell's own name for as long as the object lives:
    // screen readers speak a focus change to a new object at once, where
    // they ignore a changed name of a focused cell, and may ask for its name
    // some time later. 0 <= row < rowCount(), 0 <= column < columnCount()
    QAccessibleInterface* renewCell(int row, int column, const QString& before = {}, const QString& after = {});
    // The cell's object in the tree; one that carried a report is renewed
    // without one. Same bounds.
    QAccessibleInterface* plainCellAt(int row, int column);
    // The name the cell has in the tree: its own name with a report it may carry.
    QString reportedName(const QAccessibleInterface* cell, const QString& ownName) const;
    // The cell is told to a screen reader now by the name it has.
    void noteTold(QAccessibleInterface* cell);
    // Whether the cell is the one in the tree, and not one renewed since.
    bool isCurrent(const QAccessibleInterface* cell) const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface; row and column count from 0 here.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Any change of the table is a new field size: the cells are made afresh.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void forgetCells();

    // The cells made so far, by child index (row by row); the toolkit's
    // cache owns them.
    mutable QHash<int, QAccessible::Id> cells_;
    // Cells renewed away, kept a little while for a screen reader that still
    // asks about the one it left; the oldest goes first.
    QList<QAccessible::Id> retired_;
    // The reports, as the text before and after a cell's own name.
    QHash<QAccessible::Id, std::pair<QString, QString>> reports_;
};
