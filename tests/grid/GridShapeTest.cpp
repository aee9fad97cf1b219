// Neighbours and the row shift, for both row offsets.
#include "grid/GridShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/BoardText.h"

namespace zd {
namespace {
using test::CellList;

// A shifted row is an odd one when the offset is 0 and an even one when it is 1. The walk starts
// at row -3 because the rule has to hold for rows above the grid as well as those in play.
TEST(GridShapeTest, EveryOtherRowIsShiftedByTheRowOffset) {
    const GridShape even{12, 9, 0}, odd{12, 9, 1};
    for (int row = -3; row < 12; ++row) {
        // For a negative odd row the remainder is -1, so the comparison is with 0: -3 % 2 gives -1
        // and still counts as odd.
        const bool oddRow = (row % 2) != 0;
        EXPECT_EQ(even.IsShifted(row), oddRow) << row;
        EXPECT_EQ(odd.IsShifted(row), !oddRow) << row;
    }
}

TEST(GridShapeTest, NeighboursComeClockwiseFromTheRightAndStayInPlay) {
    struct Case {
        const char* what;
        GridShape shape;
        Index2D cell;
        std::vector<Index2D> expected;
    };
    // The full order is right, next row right, next row left, left, previous row left, previous
    // row right. An unshifted row meets columns j - 1 and j of the rows beside it, a shifted row j
    // and j + 1. So unshifted (2, 3) touches (3, 3) and (3, 2), while shifted (3, 3) touches (4,
    // 4) and (4, 3). Cells out of play are dropped without changing the order of the rest.
    const Case cases[] = {
        {"top left, unshifted row", {12, 9, 0}, {0, 0}, {{0, 1}, {1, 0}}},
        {"top left, shifted row", {12, 9, 1}, {0, 0}, {{0, 1}, {1, 1}, {1, 0}}},
        {"inside, unshifted row", {12, 9, 0}, {2, 3}, {{2, 4}, {3, 3}, {3, 2}, {2, 2}, {1, 2}, {1, 3}}},
        {"inside, shifted row", {12, 9, 0}, {3, 3}, {{3, 4}, {4, 4}, {4, 3}, {3, 2}, {2, 3}, {2, 4}}},
        {"row 2 shifted by the offset", {12, 9, 1}, {2, 3}, {{2, 4}, {3, 4}, {3, 3}, {2, 2}, {1, 3}, {1, 4}}},
        {"row 3 unshifted by the offset",
         {12, 9, 1},
         {3, 3},
         {{3, 4}, {4, 3}, {4, 2}, {3, 2}, {2, 2}, {2, 3}}},
        {"right edge, shifted row", {12, 9, 0}, {1, 8}, {{2, 8}, {1, 7}, {0, 8}}},
        {"right edge, unshifted row", {12, 9, 1}, {1, 8}, {{2, 8}, {2, 7}, {1, 7}, {0, 7}, {0, 8}}},
        {"left edge, shifted row", {12, 9, 0}, {1, 0}, {{1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 1}}},
        {"left edge, unshifted row", {12, 9, 1}, {1, 0}, {{1, 1}, {2, 0}, {0, 0}}},
        {"last row in play", {11, 9, 0}, {10, 4}, {{10, 5}, {10, 3}, {9, 3}, {9, 4}}},
        {"bottom right corner", {12, 9, 1}, {11, 8}, {{11, 7}, {10, 7}, {10, 8}}},
        {"a cell out of play touches only cells in play", {12, 9, 0}, {12, 4}, {{11, 3}, {11, 4}}},
        {"a single cell", {1, 1, 0}, {0, 0}, {}},
    };
    // Vectors compare element by element, so a right set of neighbours in another order fails too.
    for (const Case& c : cases) EXPECT_EQ(CellList(c.shape.NeighborsOf(c.cell)), c.expected) << c.what;
}

// If adjacency held one way only, a walk over neighbours could reach a cell and find no way back.
// With offset 0, for example, (1, 0) lists (0, 1), and (0, 1) must list (1, 0).
TEST(GridShapeTest, NeighbourhoodIsSymmetricForBothRowOffsets) {
    for (int offset = 0; offset < 2; ++offset) {
        const GridShape shape{7, 5, offset};
        for (int i = 0; i < shape.rows; ++i)
            for (int j = 0; j < shape.columns; ++j)
                for (const Index2D n : shape.NeighborsOf({i, j})) {
                    const std::vector<Index2D> back = CellList(shape.NeighborsOf(n));
                    EXPECT_NE(std::find(back.begin(), back.end(), Index2D{i, j}), back.end())
                        << i << "," << j << " -> " << n.i << "," << n.j << " offset " << offset;
                }
    }
}

}  // namespace
}  // namespace zd
