#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <vector>

#include "grid/CellType.h"
#include "grid/GridShape.h"
#include "grid/Index2D.h"

namespace zd {

// What the searches need of a grid's cells, for every cell of the shape: its type, its visit
// mark (set while searching and left set afterwards) and its removed mark (the group being burst).
// The board answers from its bubble objects, HoneycombGrid from plain arrays.
template <class C>
concept GridCells = requires(C& cells, const C& view, Index2D cell, bool on) {
    { view.Type(cell) } -> std::convertible_to<int>;
    { view.IsProcessed(cell) } -> std::convertible_to<bool>;
    { view.IsRemoved(cell) } -> std::convertible_to<bool>;
    cells.SetProcessed(cell, on);
};

struct GroupRule {
    bool matchType = true;     // only bubbles of the start cell's type join
    bool skipRemoved = false;  // cells marked removed count as gaps
};

// Clears the visit marks of the shape's cells (all at once where the cells can).
template <GridCells Cells>
void ResetProcessed(const GridShape& shape, Cells& cells) {
    if constexpr (requires { cells.ResetProcessed(); }) {
        cells.ResetProcessed();
    } else {
        for (int i = 0; i < shape.rows; ++i)
            for (int j = 0; j < shape.columns; ++j) cells.SetProcessed({i, j}, false);
    }
}

// Depth-first from `start` with an explicit stack: calls `accept` for every bubble joined to it
// through neighbours under `rule`, in the order the search accepts them, the start first (when
// it is a bubble). Cells are marked when pushed, so each is looked at once; a rejected cell stays
// marked. The visit marks are not cleared first. `stack` is the caller's, so a search allocates
// nothing once it holds shape.Cells() entries.
template <GridCells Cells, class Accept>
void SearchGroup(const GridShape& shape, Cells& cells, Index2D start, GroupRule rule,
                 std::vector<Index2D>& stack, Accept&& accept) {
    if (!shape.Contains(start)) return;
    const int startType = cells.Type(start);
    stack.clear();
    stack.push_back(start);
    cells.SetProcessed(start, true);
    while (!stack.empty()) {
        const Index2D cell = stack.back();
        stack.pop_back();
        const int type = cells.Type(cell);
        if (IsEmptyCell(type) || (rule.skipRemoved && cells.IsRemoved(cell)) ||
            (rule.matchType && type != startType))
            continue;
        accept(cell);
        shape.ForEachNeighbor(cell, [&](Index2D n) {
            if (cells.IsProcessed(n)) return;
            cells.SetProcessed(n, true);
            stack.push_back(n);
        });
    }
}

// The groups of linked bubbles (any colours; removed ones count as gaps) with no bubble in row
// 0: the bubbles that fall. Appends them to `found` one after another, in the order a row-major
// walk meets them, and where each group ends to `ends`. Clears the visit marks first.
template <GridCells Cells>
void FindFloatingGroups(const GridShape& shape, Cells& cells, std::vector<Index2D>& stack,
                        std::vector<Index2D>& found, std::vector<size_t>& ends) {
    ResetProcessed(shape, cells);
    for (int i = 0; i < shape.rows; ++i) {
        for (int j = 0; j < shape.columns; ++j) {
            if (cells.IsProcessed({i, j})) continue;
            const size_t begin = found.size();
            bool hangs = false;
            SearchGroup(shape, cells, {i, j}, {false, true}, stack, [&](Index2D cell) {
                found.push_back(cell);
                hangs = hangs || cell.i == 0;
            });
            if (hangs)
                found.resize(begin);
            else if (found.size() > begin)
                ends.push_back(found.size());
        }
    }
}

}  // namespace zd
