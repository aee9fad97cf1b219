#pragma once
#include <vector>

namespace zd {

// Rows of bubble types, row 0 at the top, entry 0 of a row at the left; -1 is an empty cell.
using LevelGrid = std::vector<std::vector<int>>;

}  // namespace zd
