/*
 * Converts boards between text rows and grids of types, with one string of letters serving both
 * directions. Both parsing functions go through Parse, which starts from a grid full of -1 and
 * writes the characters over it.
 */
#include "support/BoardText.h"

namespace zd::test {
namespace {

// A letter's index is its type: 'R' is 0, 'G' is 2.
constexpr std::string_view kCodes = "RYGBPC";

int TypeOf(char code) {
    const size_t type = kCodes.find(code);
    return type == std::string_view::npos ? -1 : static_cast<int>(type);
}

template <class Rows>
LevelGrid Parse(const Rows& rows, int rowCount, int columns) {
    LevelGrid grid(static_cast<size_t>(rowCount), std::vector<int>(static_cast<size_t>(columns), -1));
    size_t i = 0;
    for (std::string_view row : rows) {
        if (i >= grid.size()) break;
        // Characters beyond the last column are dropped, as are surplus rows: "RYG" on two columns
        // gives 0, 1.
        for (size_t j = 0; j < row.size() && j < grid[i].size(); ++j) grid[i][j] = TypeOf(row[j]);
        ++i;
    }
    return grid;
}

}  // namespace

LevelGrid LevelFromRows(BoardRows rows, int rowCount, int columns) {
    return Parse(rows, rowCount, columns);
}

HoneycombGrid GridFromRows(int rowCount, int columns, int rowOffset, BoardRows rows) {
    HoneycombGrid grid(rowCount, columns, rowOffset);
    const LevelGrid types = Parse(rows, rowCount, columns);
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columns; ++j)
            if (types[i][j] >= 0) grid.SetType({i, j}, types[i][j]);
    return grid;
}

std::vector<std::string> RowsOf(const LevelGrid& grid) {
    std::vector<std::string> out;
    for (const auto& row : grid) {
        std::string line;
        // Types of 6 and up have no letter and print like empty cells.
        for (int t : row) line += t >= 0 && t < static_cast<int>(kCodes.size()) ? kCodes[t] : '.';
        out.push_back(line);
    }
    return out;
}

}  // namespace zd::test
