#include "grid/GridGeometry.h"

#include <cmath>

namespace zd {
namespace {

// Nearest integer, halves to the even one, independent of the floating-point rounding mode.
// Far-off or undefined values are held to a range an int can take.
int RoundHalfEven(float v) {
    if (!(v == v)) return 0;
    double d = std::clamp(static_cast<double>(v), -1e9, 1e9);
    double f = std::floor(d);
    double frac = d - f;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return static_cast<int>(f);
}

}  // namespace

GridPoint GridGeometry::CellCentre(const GridShape& shape, Index2D cell) const {
    float x = first.x + static_cast<float>(cell.j) * cellWidth;
    if (shape.IsShifted(cell.i)) x += cellWidth / 2;
    return {x, first.y - static_cast<float>(cell.i) * rowHeight};
}

Index2D GridGeometry::CellAt(const GridShape& shape, GridPoint point) const {
    Index2D cell;
    if (rowHeight != 0) cell.i = RoundHalfEven(std::fabs(point.y - first.y) / rowHeight);
    const float shift = shape.IsShifted(cell.i) ? cellWidth / 2 : 0.0f;
    if (cellWidth != 0) cell.j = RoundHalfEven((point.x + std::fabs(first.x) - shift) / cellWidth);
    return cell;
}

bool CirclesMeet(GridPoint a, float radiusA, GridPoint b, float radiusB) {
    const float dx = a.x - b.x, dy = a.y - b.y, r = radiusA + radiusB;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace zd
