#pragma once
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "grid/HoneycombGrid.h"
#include "grid/Index2D.h"

namespace zd {

inline void PrintTo(const Index2D& cell, std::ostream* os) {
    *os << "(" << cell.i << ", " << cell.j << ")";
}

namespace test {

// A grid drawn as text rows, top first: one token per cell, "." empty, otherwise the type;
// rows and cells not drawn are empty.
inline HoneycombGrid GridFromText(int rows, int columns, int rowOffset,
                                  std::initializer_list<std::string_view> text) {
    HoneycombGrid grid(rows, columns, rowOffset);
    int i = 0;
    for (std::string_view row : text) {
        std::istringstream in{std::string(row)};
        std::string token;
        for (int j = 0; in >> token; ++j)
            if (token != ".") grid.SetType({i, j}, std::stoi(token));
        ++i;
    }
    return grid;
}

template <class Range>
std::vector<Index2D> CellList(const Range& cells) {
    return std::vector<Index2D>(cells.begin(), cells.end());
}

}  // namespace test
}  // namespace zd
