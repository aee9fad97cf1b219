/*
 * Arranges an object's active children in a grid of equal cells, optionally resizing the object to
 * fit them first. ApplyLayout counts the children, applies the preferred size, works out the
 * columns and rows from the resulting rectangle, and then writes each child's anchors, size and
 * position. Counting and placing share the LaidOut test, so the cell index stays below the count
 * the grid was sized for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zd {
namespace {

bool LaidOut(const GameObject& o) {
    return o.ActiveSelf() && !o.IsDestroyed() && !o.IsDestroyPending() && UiSystem::RectOf(o);
}

// Rounds up for positive counts: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

int GridLayoutGroup::ChildCellCount() const {
    int n = 0;
    for (const GameObject* c : GetGameObject()->Children()) n += LaidOut(*c) ? 1 : 0;
    return n;
}

int GridLayoutGroup::PreferredColumns(int n, float width) const {
    switch (constraint) {
        case Constraint::FIXED_COLUMN_COUNT:
            return Count();
        case Constraint::FIXED_ROW_COUNT:
            return std::max(1, CeilDiv(n, Count()));
        case Constraint::FLEXIBLE:
            break;
    }
    // A grid that sets its own width has no width to fill: it grows square.
    if (fitWidth) return std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    // A row has one gap fewer than cells, so one gap is added before dividing: width 320 without
    // padding, cells of 100 and gaps of 10 give 330 / 110 = 3 columns. The small extra keeps float
    // rounding from losing a column that fits exactly.
    float usable = width - padding.left - padding.right + spacing.x + 0.001f;
    float step = cellSize.x + spacing.x;
    return std::max(1, step > 0 ? static_cast<int>(std::floor(usable / step)) : 1);
}

int GridLayoutGroup::PreferredRows(int n, float width) const {
    switch (constraint) {
        case Constraint::FIXED_COLUMN_COUNT:
            return std::max(1, CeilDiv(n, Count()));
        case Constraint::FIXED_ROW_COUNT:
            return Count();
        case Constraint::FLEXIBLE:
            break;
    }
    return std::max(1, CeilDiv(n, PreferredColumns(n, width)));
}

Vector2 GridLayoutGroup::PreferredSize(int n) const {
    RectTransform* rt = UiSystem::RectOf(*GetGameObject());
    float width = rt ? rt->RectSize().x : 0;
    int cols = n == 0 ? 0 : PreferredColumns(n, width);
    int rows = n == 0 ? 0 : PreferredRows(n, width);
    auto extent = [](int cells, float cell, float gap) {
        // Three cells of 100 with gaps of 10 take 3 * 110 - 10 = 320.
        return cells > 0 ? cells * (cell + gap) - gap : 0.0f;
    };
    return {padding.left + padding.right + extent(cols, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* self = UiSystem::RectOf(*GetGameObject());
    if (!self) return;
    const int n = ChildCellCount();
    if (fitWidth || fitHeight) {
        Vector2 preferred = PreferredSize(n);
        Vector2 size = self->RectSize();
        self->SetSize({fitWidth ? preferred.x : size.x, fitHeight ? preferred.y : size.y});
    }
    // Returns after the fitting, so an empty grid still shrinks to its padding on fitted axes. The
    // clamps below also rely on n being at least 1, since their upper bound must not fall below 1.
    if (n == 0) return;
    const Vector2 size = self->RectSize();

    int cellsX = 1, cellsY = 1;
    switch (constraint) {
        case Constraint::FIXED_COLUMN_COUNT:
            cellsX = Count();
            cellsY = std::max(1, CeilDiv(n, cellsX));
            break;
        case Constraint::FIXED_ROW_COUNT:
            cellsY = Count();
            cellsX = std::max(1, CeilDiv(n, cellsY));
            break;
        case Constraint::FLEXIBLE: {
            auto fit = [](float space, float cell, float gap) {
                float step = cell + gap;
                return std::max(1,
                                step > 0 ? static_cast<int>(std::floor((space + gap + 0.001f) / step)) : 1);
            };
            cellsX = fit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
            cellsY = fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
            break;
        }
    }
    // The remainder selects the right side and the quotient the bottom: value 2 gives cornerX 0
    // and cornerY 1, so filling starts at the lower left.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perLine, usedX, usedY;
    if (startAxis == Axis::HORIZONTAL) {
        perLine = cellsX;
        // The block is measured by the cells in use, not by those that would fit: 2 children in a
        // row with room for 5 give usedX = 2, and alignment then centres just those two.
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, CeilDiv(n, perLine));
    } else {
        perLine = cellsY;
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, CeilDiv(n, perLine));
    }
    const Vector2 required{usedX * (cellSize.x + spacing.x) - spacing.x,
                           usedY * (cellSize.y + spacing.y) - spacing.y};
    const int a = static_cast<int>(childAlignment);
    // Value 5 gives 5 % 3 = 2 and 5 / 3 = 1, so alignX is 1 (right) and alignY 0.5 (middle). These
    // are the shares of the spare space put before the block.
    const float alignX = static_cast<float>(a % 3) / 2, alignY = static_cast<float>(a / 3) / 2;
    const float startX = padding.left + (size.x - padding.left - padding.right - required.x) * alignX;
    const float startY = padding.top + (size.y - padding.top - padding.bottom - required.y) * alignY;

    int i = 0;
    for (GameObject* c : GetGameObject()->Children()) {
        if (!LaidOut(*c)) continue;
        // With 3 cells per line, child 4 lands in column 1 of row 1 when filling horizontally.
        int px = startAxis == Axis::HORIZONTAL ? i % perLine : i / perLine;
        int py = startAxis == Axis::HORIZONTAL ? i / perLine : i % perLine;
        if (cornerX == 1) px = usedX - 1 - px;
        if (cornerY == 1) py = usedY - 1 - py;
        RectTransform* rt = UiSystem::RectOf(*c);
        // Offsets from this rectangle's top-left corner, y down.
        float x = startX + (cellSize.x + spacing.x) * static_cast<float>(px);
        float y = startY + (cellSize.y + spacing.y) * static_cast<float>(py);
        // Both anchors meet at the parent's top-left corner, so sizeDelta is the child's full size
        // whatever the parent measures.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        // The position refers to the pivot and y points up: x = 110, y = 110, a cell of 100 and a
        // central pivot give (160, -160).
        rt->anchoredPosition = {x + cellSize.x * rt->pivot.x, -y - cellSize.y * (1 - rt->pivot.y)};
        ++i;
    }
}

}  // namespace zd
