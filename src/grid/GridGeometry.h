#pragma once
#include <algorithm>

#include "grid/CellType.h"
#include "grid/GridShape.h"
#include "grid/Index2D.h"

namespace zd {

// A point of the world plane: x to the right, y up.
struct GridPoint {
    float x = 0;
    float y = 0;
    constexpr bool operator==(const GridPoint&) const = default;
};

// Where the honeycomb lies: cells `cellWidth` apart within a row, rows `rowHeight` apart
// downwards from row 0, whose cell 0 is at `first` while row 0 is not shifted.
struct GridGeometry {
    GridPoint first;
    float cellWidth = 0;
    float rowHeight = 0;

    GridPoint CellCentre(const GridShape& shape, Index2D cell) const;
    // The nearest cell, not limited to the shape. The row is measured by the unsigned distance
    // from row 0, so a point above row 0 maps as far below it; ties go to the even integer. The
    // inverse of CellCentre while the first column lies at or left of x = 0.
    Index2D CellAt(const GridShape& shape, GridPoint point) const;
};

// Whether two circles meet; touching counts.
bool CirclesMeet(GridPoint a, float radiusA, GridPoint b, float radiusB);

// The cell a shot resting at `point` lands in: the nearest cell, clamped into the rows and
// columns in play, or, when that one is taken, the first empty cell below it in the same
// column (the column index stays although the rows alternate between shifted and not). False
// when there is no such cell.
template <class Cells>
bool LandingCell(const GridGeometry& geometry, const GridShape& shape, const Cells& cells, GridPoint point,
                 Index2D& landing) {
    if (shape.rows <= 0 || shape.columns <= 0) return false;
    Index2D cell = geometry.CellAt(shape, point);
    cell.i = std::clamp(cell.i, 0, shape.rows - 1);
    cell.j = std::clamp(cell.j, 0, shape.columns - 1);
    for (; cell.i < shape.rows; ++cell.i) {
        if (IsEmptyCell(cells.Type(cell))) {
            landing = cell;
            return true;
        }
    }
    return false;
}

}  // namespace zd
