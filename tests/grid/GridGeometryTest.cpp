// Cell centres, the cell of a point and the landing cell, for both row offsets.
#include "grid/GridGeometry.h"

#include <gtest/gtest.h>

#include "support/BoardText.h"

namespace zd {
namespace {
using test::GridFromRows;

// Cells one unit apart, rows 0.875 apart, cell (0, 0) at (-4, 5) while row 0 is unshifted.
constexpr GridGeometry kGeometry{{-4, 5}, 1, 0.875f};
// Must equal the row distance in kGeometry, since the points below are written as multiples of it.
// Being 7/8, it is exact in a float, so "half way" points are true ties.
constexpr float kRow = 0.875f;

TEST(GridGeometryTest, CellCentresShiftEveryOtherRowByTheRowOffset) {
    struct Case {
        int rowOffset;
        Index2D cell;
        GridPoint centre;
    };
    // A row is shifted by half a cell when its index plus the row offset is odd. Cell (2, 8) at
    // offset 0 gives x = -4 + 8 = 4 and y = 5 - 2 * 0.875 = 3.25. The last two cells lie outside
    // the grid and follow the same rule, row -1 counting as odd.
    const Case cases[] = {
        {0, {0, 0}, {-4, 5}},          {0, {1, 0}, {-3.5f, 4.125f}},  {0, {2, 8}, {4, 3.25f}},
        {1, {0, 0}, {-3.5f, 5}},       {1, {1, 0}, {-4, 4.125f}},     {1, {2, 8}, {4.5f, 3.25f}},
        {0, {-1, 0}, {-3.5f, 5.875f}}, {1, {12, -1}, {-4.5f, -5.5f}},
    };
    for (const Case& c : cases) {
        const GridPoint p = kGeometry.CellCentre({12, 9, c.rowOffset}, c.cell);
        EXPECT_EQ(p, c.centre) << c.cell.i << "," << c.cell.j << " offset " << c.rowOffset;
    }
}

TEST(GridGeometryTest, EveryCellCentreMapsBackToItsCellForBothRowOffsets) {
    for (int offset = 0; offset < 2; ++offset) {
        const GridShape shape{12, 9, offset};
        for (int i = 0; i < shape.rows; ++i)
            for (int j = 0; j < shape.columns; ++j)
                EXPECT_EQ(kGeometry.CellAt(shape, kGeometry.CellCentre(shape, {i, j})), (Index2D{i, j}))
                    << i << "," << j << " offset " << offset;
    }
}

TEST(GridGeometryTest, CellOfAPointRoundsHalvesToEvenAndMeasuresRowsWithoutSign) {
    struct Case {
        int rowOffset;
        GridPoint point;
        Index2D expected;
        const char* what;
    };
    // The row comes first, because its shift enters the column. Row 2.5 ties to 2 and row 3.5 to
    // 4. A point 1.5 rows above row 0 counts as 1.5 and gives row 2, which is why points above the
    // grid land on rows inside it.
    const Case cases[] = {
        {0, {-4, 5 - 2.5f * kRow}, {2, 0}, "half way between rows 2 and 3"},
        {0, {-4, 5 - 3.5f * kRow}, {4, 0}, "half way between rows 3 and 4"},
        {0, {-4, 5 + 0.5f * kRow}, {0, 0}, "half a row above row 0"},
        {0, {-3.5f, 5 + 1.5f * kRow}, {2, 0}, "one and a half rows above row 0"},
        {0, {-4, 5 + kRow}, {1, 0}, "one row above: row 1, shifted, column -0.5 ties to 0"},
        {1, {-4, 5 + kRow}, {1, 0}, "the same row 1 unshifted: column 0"},
        {1, {-3, 5 + kRow}, {1, 1}, "row 1 unshifted: column 1"},
        {0, {-5, 5 - kRow}, {1, -2}, "column -1.5 in a shifted row ties to -2"},
        {1, {-5, 5 - kRow}, {1, -1}, "the same point in an unshifted row 1"},
        {0, {-3.5f, 5}, {0, 0}, "half way between columns 0 and 1"},
        {1, {-3.5f, 5}, {0, 0}, "the centre of a shifted cell (0, 0)"},
        {1, {-3, 5}, {0, 0}, "half way between shifted columns 0 and 1"},
        {0, {-7, 5}, {0, -3}, "left of the grid: not clamped"},
        {0, {9, 5 - 20 * kRow}, {20, 13}, "far below and right: not clamped"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kGeometry.CellAt({12, 9, c.rowOffset}, c.point), c.expected) << c.what;
}

TEST(GridGeometryTest, LandingCellIsClampedThenTheColumnIsWalkedDown) {
    struct Case {
        const char* what;
        int rowOffset;
        GridPoint stop;
        bool lands;
        Index2D cell;
    };
    // For x = 7.4 the column is 11.4, rounded to 11 and clamped to 8. For y = 5.9 the row is 0.9 /
    // 0.875, about 1; that row is shifted, so column 3.5 ties to 4.
    const Case cases[] = {
        {"left of column 0", 0, {-6.2f, 5}, true, {0, 0}},
        {"right of the last column", 0, {7.4f, 5}, true, {0, 8}},
        {"right of the last column, shifted row 0", 1, {7.4f, 5}, true, {0, 8}},
        {"a row above row 0 maps to row 1", 0, {0, 5.9f}, true, {1, 4}},
        {"below the last row", 1, {0, -30}, true, {11, 4}},
        {"a taken cell: down the same column index", 0, {-2, 5}, true, {3, 2}},
        {"the same with the rows shifted the other way", 1, {-1.5f, 5}, true, {3, 2}},
        {"a full column: nowhere", 0, {1, 5}, false, {}},
        {"a full column, row 0 shifted", 1, {1.5f, 5}, false, {}},
    };
    for (const Case& c : cases) {
        // Column 2 is filled in rows 0 to 2, so a shot there drops to row 3; column 5 is filled in
        // all twelve rows, so nothing can land in it.
        const HoneycombGrid grid = GridFromRows(12, 9, c.rowOffset,
                                                {"..Y..Y", "..Y..Y", "..Y..Y", ".....Y", ".....Y", ".....Y",
                                                 ".....Y", ".....Y", ".....Y", ".....Y", ".....Y", ".....Y"});
        // A value no case expects, so a landing reported without setting the cell is noticed.
        Index2D cell{-9, -9};
        EXPECT_EQ(LandingCell(kGeometry, grid.Shape(), grid, c.stop, cell), c.lands) << c.what;
        if (c.lands) {
            EXPECT_EQ(cell, c.cell) << c.what;
        }
    }
    // With no rows there is nothing to clamp to, so the answer must be false.
    const HoneycombGrid none(0, 9);
    Index2D cell;
    EXPECT_FALSE(LandingCell(kGeometry, none.Shape(), none, {0, 5}, cell)) << "no rows in play";
}

TEST(GridGeometryTest, CirclesMeetWhenTheyTouch) {
    // The distance equals the sum of the radii, 1, and touching counts as meeting.
    EXPECT_TRUE(CirclesMeet({0, 0}, 0.5f, {1, 0}, 0.5f));
    EXPECT_TRUE(CirclesMeet({0, 0}, 0.5f, {0.6f, 0.6f}, 0.5f));
    // The distance is about 1.06, although the bounding squares overlap, so the test is on round
    // shapes; at (0.6, 0.6) it is about 0.85.
    EXPECT_FALSE(CirclesMeet({0, 0}, 0.5f, {0.75f, 0.75f}, 0.5f));
    EXPECT_FALSE(CirclesMeet({0, 0}, 0.5f, {0, -1.01f}, 0.5f));
}

}  // namespace
}  // namespace zd
