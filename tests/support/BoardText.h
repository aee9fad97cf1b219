#pragma once
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/PuzzleLayout.h"
#include "grid/HoneycombGrid.h"
#include "grid/Index2D.h"
#include "grid/LevelGrid.h"

namespace zd {

inline void PrintTo(const Index2D& cell, std::ostream* os) {
    *os << "(" << cell.i << ", " << cell.j << ")";
}

namespace test {

// Boards written as text, the one notation of every test: a string a row, top first, a
// character a cell: a letter in colour order ("RYGBPC") for a bubble of that type, anything
// else ('.') an empty cell; rows and cells not written are empty.
using BoardRows = std::initializer_list<std::string_view>;

LevelGrid LevelFromRows(BoardRows rows, int rowCount = PuzzleLayout::kRows,
                        int columns = PuzzleLayout::kColumns);
HoneycombGrid GridFromRows(int rowCount, int columns, int rowOffset, BoardRows rows);
// The grid in the same notation, every cell written.
std::vector<std::string> RowsOf(const LevelGrid& grid);

template <class Range>
std::vector<Index2D> CellList(const Range& cells) {
    return std::vector<Index2D>(cells.begin(), cells.end());
}

}  // namespace test
}  // namespace zd
