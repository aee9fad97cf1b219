#pragma once
#include "platform/Vector2.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

// Places the object's active children in a grid of equal cells, every frame before drawing
// (and whenever a scroll view measures its content). Children are anchored to the top-left
// corner and sized to the cell.
class GridLayoutGroup : public UiBehaviour {
  public:
    enum class Corner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
    enum class Axis { HORIZONTAL, VERTICAL };  // the direction in which cells fill first
    enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };
    enum class Alignment {
        UPPER_LEFT,
        UPPER_CENTER,
        UPPER_RIGHT,
        MIDDLE_LEFT,
        MIDDLE_CENTER,
        MIDDLE_RIGHT,
        LOWER_LEFT,
        LOWER_CENTER,
        LOWER_RIGHT
    };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UPPER_LEFT;
    Axis startAxis = Axis::HORIZONTAL;
    Alignment childAlignment = Alignment::UPPER_LEFT;
    Constraint constraint = Constraint::FLEXIBLE;
    int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)
    // Resize this object to the grid's extent along that axis (as a content holder of a
    // scroll view wants).
    bool fitWidth = false;
    bool fitHeight = false;

    void ApplyLayout();
    // Columns and rows the children need, and the size that holds them.
    Vector2 PreferredSize() const { return PreferredSize(ChildCellCount()); }
    int ChildCellCount() const;

    Role UiRole() const override { return Role::LAYOUT; }

  private:
    int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
    Vector2 PreferredSize(int children) const;
    int PreferredColumns(int n, float width) const;
    int PreferredRows(int n, float width) const;
};

}  // namespace zd
