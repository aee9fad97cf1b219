/*
 * Collects the in-play neighbours of a cell, reading the offset table's row for the cell's shift
 * parity.
 */
#include "grid/GridShape.h"

namespace zd {

Neighbors GridShape::NeighborsOf(Index2D cell) const {
    Neighbors result;
    for (const auto& offset : neighborsoffsets[IsShifted(cell.i) ? 1 : 0]) {
        const Index2D n{cell.i + offset[1], cell.j + offset[0]};
        if (Contains(n)) result.Add(n);
    }
    return result;
}

}  // namespace zd
