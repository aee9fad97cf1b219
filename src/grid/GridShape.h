#pragma once
#include <array>
#include <cstddef>

#include "grid/Index2D.h"

namespace zd {

// The cells a neighbour walk returns: at most six, in the order of the neighbour table.
class Neighbors {
  public:
    const Index2D* begin() const { return cells.data(); }
    const Index2D* end() const { return cells.data() + count; }
    size_t size() const { return count; }
    const Index2D& operator[](size_t k) const { return cells[k]; }
    void Add(Index2D cell) { cells[count++] = cell; }

  private:
    std::array<Index2D, 6> cells{};
    size_t count = 0;
};

// The honeycomb's rows and columns in play and its row shift: a row i sits half a cell to the
// right exactly when (i + rowOffset) is odd. Adding a row at the top flips rowOffset, so that
// every moved bubble keeps its horizontal place.
struct GridShape {
    int rows = 0;
    int columns = 0;
    int rowOffset = 0;  // 0 or 1

    bool Contains(Index2D cell) const {
        return cell.i >= 0 && cell.j >= 0 && cell.i < rows && cell.j < columns;
    }
    bool IsShifted(int row) const { return ((row + rowOffset) & 1) != 0; }
    int Cells() const { return rows > 0 && columns > 0 ? rows * columns : 0; }

    // The neighbouring cells in play, empty ones included, clockwise from the right: right,
    // below right, below left, left, above left, above right. The cell itself need not be in
    // play. The cluster search's burst order follows this order.
    Neighbors NeighborsOf(Index2D cell) const {
        Neighbors result;
        ForEachNeighbor(cell, [&result](Index2D n) { result.Add(n); });
        return result;
    }
    // The same cells, handed to `visit` one by one.
    template <class Visit>
    void ForEachNeighbor(Index2D cell, Visit&& visit) const {
        for (const auto& offset : neighborsoffsets[IsShifted(cell.i) ? 1 : 0]) {
            const Index2D n{cell.i + offset[1], cell.j + offset[0]};
            if (Contains(n)) visit(n);
        }
    }

    // (column change, row change) by row parity (0 unshifted, 1 shifted), in the order above.
    static constexpr int neighborsoffsets[2][6][2] = {
        {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}},
        {{1, 0}, {1, 1}, {0, 1}, {-1, 0}, {0, -1}, {1, -1}},
    };
};

}  // namespace zd
