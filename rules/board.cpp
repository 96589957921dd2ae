// The cells of the current game.
#include "rules/board.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

// Sides below 1 are raised to 1, so even Board(0, 0) holds one covered cell.
Board::Board(int columns, int rows)
    : columns_(std::max(columns, 1))
    , rows_(std::max(rows, 1))
    , cells_(std::size_t(columns_) * std::size_t(rows_), Cell::Covered)
{
}

CellCode Board::at(int column, int row) const
{
    assert(contains(column, row));
    // Cells are stored row by row from 1: with 8 columns, cell (3, 2) sits at (2 - 1) * 8 + (3 -
    // 1) = 10.
    return cells_[std::size_t(index(column, row))];
}

void Board::set(int column, int row, CellCode code)
{
    assert(contains(column, row));
    cells_[std::size_t(index(column, row))] = code;
}
