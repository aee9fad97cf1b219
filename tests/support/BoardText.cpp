/*
 * Converts puzzle grids to and from rows of letters. Both directions use one string in which a
 * letter's position is its bubble type, so they cannot disagree.
 */
#include "support/BoardText.h"

#include <string_view>

#include "content/data/PuzzleLayout.h"

namespace zd::test {
namespace {
constexpr std::string_view kCodes = "RYGBPC";
}  // namespace

// "R.B" gives 0, -1, 3 and leaves the rest of the row empty. Letters past the last column are
// ignored, but there must be no more than kRows rows, as the row index is not checked.
LevelGrid LevelFromRows(std::initializer_list<const char*> rows) {
    LevelGrid grid(PuzzleLayout::kRows, std::vector<int>(PuzzleLayout::kColumns, -1));
    size_t i = 0;
    for (std::string_view row : rows) {
        for (size_t j = 0; j < row.size() && j < grid[i].size(); ++j) {
            const size_t type = kCodes.find(row[j]);
            grid[i][j] = type == std::string_view::npos ? -1 : static_cast<int>(type);
        }
        ++i;
    }
    return grid;
}

// Types outside 0 to 5 are printed as '.', so they look like empty cells and do not survive a
// round trip.
std::vector<std::string> RowsOf(const LevelGrid& grid) {
    std::vector<std::string> out;
    for (const auto& row : grid) {
        std::string line;
        for (int t : row) line += t >= 0 && t < static_cast<int>(kCodes.size()) ? kCodes[t] : '.';
        out.push_back(line);
    }
    return out;
}

}  // namespace zd::test
