/*
 * Checks where a grid layout puts its children and how large it makes its holder. The tests fill
 * one holder with small boxes, change the grid's settings, let the layout run, and turn the
 * resulting rectangles back into column and row numbers to compare. Layout runs either with a
 * frame or on a direct rebuild, and both ways are used here.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/UiSystem.h"
#include "support/UiFixture.h"

namespace zd {
namespace {

// A 400 x 400 holder; cells 100 x 50 with gaps of 10 and 5, 5 units of left and 7 of top padding.
class GridLayoutGroupTest : public test::UiFixture {
  protected:
    GameObject* holder = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> items;

    void SetUp() override {
        UiFixture::SetUp();
        holder = Box("List", nullptr, {0, 400, 400, 400});
        // Box anchored the lower-left corner at y = 400. Moving the pivot to the top edge makes
        // the holder span 0 to 400 instead, and a fitted height then grows or shrinks at the
        // bottom. CellOf relies on this, as it measures rows down from 400.
        holder->GetComponent<RectTransform>()->pivot = {0, 1};  // the top edge stays at 400
        grid = holder->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding.left = 5;
        grid->padding.top = 7;
    }
    void AddItems(int n) {
        // The boxes start at 1 x 1, so the 100 x 50 that CellOf expects can only come from the
        // grid.
        for (int i = 0; i < n; ++i) items.push_back(RectTransform::Of(Box("Item", holder, {0, 0, 1, 1})));
    }
    // The cell (column, row from the top) that an item's rectangle occupies.
    std::pair<int, int> CellOf(const RectTransform* t) const {
        Rect r = t->CanvasRect();
        EXPECT_NEAR(r.width, 100, 1e-3f);
        EXPECT_NEAR(r.height, 50, 1e-3f);
        // One step is a cell plus its gap: 100 + 10 across and 50 + 5 down. An item with its left
        // edge at 115 and its top at 338 gives (115 - 5) / 110 = 1 and (393 - 338) / 55 = 1, so
        // cell (1, 1).
        float col = (r.x - 5) / 110, row = (400 - 7 - r.YMax()) / 55;
        // Rounding alone would hide an item that lies between two cells, so the distance to a
        // whole number is checked first.
        EXPECT_NEAR(col, std::round(col), 1e-3f);
        EXPECT_NEAR(row, std::round(row), 1e-3f);
        return {static_cast<int>(std::lround(col)), static_cast<int>(std::lround(row))};
    }
};

// The same five items go through all the cases, so each case sets all four grid fields and leaves
// nothing over from the one before. With two rows filled along the rows, five items need three
// columns. From a lower corner the first row filled is the bottom one, and the short row ends up
// on top. In the flexible case three columns take 5 + 3 * 100 + 2 * 10 = 325 of the 400 units,
// while a fourth would need 435.
TEST_F(GridLayoutGroupTest, ChildrenFillCellsByConstraintCornerAndAxis) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        Cells cells;
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    const Case cases[] = {
        {"three columns, rows first",
         C::FIXED_COLUMN_COUNT,
         3,
         K::UPPER_LEFT,
         A::HORIZONTAL,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two rows, columns first",
         C::FIXED_ROW_COUNT,
         2,
         K::UPPER_LEFT,
         A::VERTICAL,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"two rows, rows first",
         C::FIXED_ROW_COUNT,
         2,
         K::UPPER_LEFT,
         A::HORIZONTAL,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"from the upper right",
         C::FIXED_COLUMN_COUNT,
         3,
         K::UPPER_RIGHT,
         A::HORIZONTAL,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {"from the lower left",
         C::FIXED_COLUMN_COUNT,
         3,
         K::LOWER_LEFT,
         A::HORIZONTAL,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {"as many columns as fit",
         C::FLEXIBLE,
         0,
         K::UPPER_LEFT,
         A::HORIZONTAL,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    };
    AddItems(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        Frame();
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(CellOf(items[i]), c.cells[i]) << "item " << i;
    }
}

TEST_F(GridLayoutGroupTest, LeavingChildrenMakeRoomAndTheHolderCanFitItsGrid) {
    grid->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
    grid->constraintCount = 3;
    grid->fitHeight = true;
    AddItems(7);
    Frame();
    // Seven items in three columns make three rows: 7 + 150 + 10 = 167.
    EXPECT_NEAR(holder->GetComponent<RectTransform>()->RectSize().y, 7 + 3 * 50 + 2 * 5, 1e-3f);

    // Hidden children and children on their way out are skipped at once.
    items[0]->GetGameObject()->SetActive(false);
    // Destroy leaves the object in place for now, unlike DestroyImmediate, so the grid itself has
    // to pass over it. No frame runs before the rebuild, which keeps it in that state.
    rt.Destroy(items[1]->GetGameObject());
    UiSystem::RebuildLayout(*holder);
    EXPECT_EQ(CellOf(items[2]), std::make_pair(0, 0));
    // Five items are left, which need two rows: 7 + 100 + 5 = 112.
    EXPECT_NEAR(holder->GetComponent<RectTransform>()->RectSize().y, 7 + 2 * 50 + 5, 1e-3f);
}

}  // namespace
}  // namespace zd
