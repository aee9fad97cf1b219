// Same-colour groups and floating groups on a plain grid, for both row offsets.
#include "grid/HoneycombGrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/BoardText.h"

namespace zd {
namespace {
using test::CellList;
using test::GridFromRows;
using Cells = std::vector<Index2D>;

// The expected lists fix the visiting order as well as the members. Neighbours are pushed
// clockwise from the right and the last pushed is taken first, so from (2, 3) the left cell (2, 2)
// comes before the right cell (2, 4).
TEST(HoneycombGridTest, GroupSearchFollowsTheLastPushedBranch) {
    struct Case {
        const char* what;
        int rowOffset;
        std::initializer_list<std::string_view> grid;
        Index2D start;
        // True keeps the search to the colour of the start cell; false lets it pass through every
        // filled cell.
        bool matchType;
        Cells expected;
    };
    // In the any-colour case (1, 0) pushes (1, 1), (0, 0) and (0, 1). Taking (0, 1) adds only (0,
    // 2), since the other two are already waiting, and so they come out last. A cell counts as
    // found when it is pushed, not when it is taken; marking it later would change this order. The
    // G at (1, 4) stays out because its neighbours are all empty or outside.
    const Case cases[] = {
        {"a row of three, from the middle", 0, {"", "", "..RRR"}, {2, 3}, true, {{2, 3}, {2, 2}, {2, 4}}},
        {"the same in a shifted row", 1, {"", "", "..RRR"}, {2, 3}, true, {{2, 3}, {2, 2}, {2, 4}}},
        {"a shifted row 1 reaches up and right", 0, {".R", "R"}, {0, 1}, true, {{0, 1}, {1, 0}}},
        {"an unshifted row 1 does not", 1, {".R", "R"}, {0, 1}, true, {{0, 1}}},
        {"an unshifted row 1 reaches up and left", 1, {"R", ".R"}, {0, 0}, true, {{0, 0}, {1, 1}}},
        {"a shifted row 1 does not", 0, {"R", ".R"}, {0, 0}, true, {{0, 0}}},
        {"same colour only", 0, {"YYRR", "RYY.G", "R"}, {0, 1}, true, {{0, 1}, {0, 0}, {1, 1}, {1, 2}}},
        {"any colour connects",
         0,
         {"YYRR", "RYY.G", "R"},
         {2, 0},
         false,
         {{2, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 2}, {0, 3}, {0, 0}, {1, 1}}},
        {"an empty start", 0, {"R.R"}, {0, 1}, true, {}},
        {"a start outside", 0, {"R"}, {5, 0}, true, {}},
    };
    for (const Case& c : cases) {
        // With five rows the start (5, 0) is one past the last, so that case checks that a start
        // outside gives an empty group.
        HoneycombGrid grid = GridFromRows(5, 5, c.rowOffset, c.grid);
        EXPECT_EQ(CellList(grid.FindGroup(c.start, c.matchType)), c.expected) << c.what;
    }
}

// The removed mark lies beside the type and does not erase it. The plain search still crosses (0,
// 1) and finds three cells; with the third argument true it stops there and finds one. After
// ResetRemoved the same call finds all three again.
TEST(HoneycombGridTest, RemovedCellsAreGapsOnlyWhenAskedFor) {
    HoneycombGrid grid = GridFromRows(3, 3, 0, {"RRR"});
    grid.SetRemoved({0, 1}, true);
    EXPECT_EQ(grid.FindGroup({0, 0}).size(), 3u);
    EXPECT_EQ(CellList(grid.FindGroup({0, 0}, true, true)), (Cells{{0, 0}}));
    grid.ResetRemoved();
    EXPECT_EQ(grid.FindGroup({0, 0}, true, true).size(), 3u);
}

// A group is held by a link to row 0 through filled cells of any colour. Cells marked as removed
// neither hold others nor appear among the floating groups.
TEST(HoneycombGridTest, FloatingGroupsAreThoseWithNoLinkToRowZero) {
    struct Case {
        const char* what;
        int rowOffset;
        std::initializer_list<std::string_view> grid;
        Cells removed;
        std::vector<Cells> expected;
    };
    // When RRR bursts, the Y at (1, 1) loses both cells above it, (0, 1) and (0, 2), and floats.
    // In RRG the G at (0, 2) is left and still holds it. In the row-major case (2, 0) is met first
    // and brings (3, 0) and (2, 1) with it, so (2, 4) starts the second group.
    const Case cases[] = {
        {"hanging through other colours", 0, {"R", "Y", "G"}, {}, {}},
        {"the same with row 0 shifted", 1, {"R", "Y", "G"}, {}, {}},
        {"a shifted row 1 hangs up and right", 0, {"..R", ".Y"}, {}, {}},
        {"an unshifted row 1 does not", 1, {"..R", ".Y"}, {}, {{{1, 1}}}},
        {"an unshifted row 1 hangs up and left", 1, {"R", ".Y"}, {}, {}},
        {"a shifted row 1 does not", 0, {"R", ".Y"}, {}, {{{1, 1}}}},
        {"what hung from the burst group falls", 0, {"RRR", ".Y"}, {{0, 0}, {0, 1}, {0, 2}}, {{{1, 1}}}},
        {"a burst group in row 0 with another hold", 0, {"RRG", ".Y"}, {{0, 0}, {0, 1}}, {}},
        {"groups in the order a row-major walk meets them",
         0,
         {"R", "", "YY..G", "Y"},
         {},
         {{{2, 0}, {3, 0}, {2, 1}}, {{2, 4}}}},
        {"an empty board", 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        HoneycombGrid grid = GridFromRows(6, 5, c.rowOffset, c.grid);
        // The marks must be set before the search, which reads them to decide what still hangs.
        for (const Index2D cell : c.removed) grid.SetRemoved(cell, true);
        const GroupList floating = grid.FindFloatingGroups();
        std::vector<Cells> groups;
        // Copying into plain vectors lets one comparison check the order of the groups and of the
        // cells within each.
        for (size_t k = 0; k < floating.size(); ++k) groups.push_back(CellList(floating[k]));
        EXPECT_EQ(groups, c.expected) << c.what;
    }
}

// Short and empty rows are filled up with -1 to the full three columns, so Types() gives back a
// rectangle even for a ragged level.
TEST(HoneycombGridTest, KeepsTheTypesItWasMadeFrom) {
    const LevelGrid level = {{0, -1, 2}, {1}, {}};
    const HoneycombGrid grid(level, 1);
    EXPECT_EQ(grid.Shape().rows, 3);
    EXPECT_EQ(grid.Shape().columns, 3);
    EXPECT_EQ(grid.Shape().rowOffset, 1);
    EXPECT_EQ(grid.Types(), (LevelGrid{{0, -1, 2}, {1, -1, -1}, {-1, -1, -1}}));
    EXPECT_EQ(grid.Type({-1, 0}), -1) << "outside reads as empty";
}

}  // namespace
}  // namespace zd
