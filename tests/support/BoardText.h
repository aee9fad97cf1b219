#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "grid/LevelGrid.h"

namespace zd::test {

// Boards written as text for the scene harnesses: one string a row, a letter a cell in colour
// order ("RYGBPC"), anything else an empty cell.
LevelGrid LevelFromRows(std::initializer_list<const char*> rows);
std::vector<std::string> RowsOf(const LevelGrid& grid);

}  // namespace zd::test
