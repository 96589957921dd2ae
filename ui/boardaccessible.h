// The field in the accessibility tree: a table of rows x columns cells,
// each named after its place and what it shows ("第3行第5列 旗").
#pragma once

#include "boardcanvas.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QString>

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
};
