/*
 * Keeps a grid as flat row-major arrays of types and mark bits and runs the shared group searches
 * over them. Public access to a cell tests its bounds first, while the searches go through an
 * adapter that indexes directly. Both searches write to the same scratch lists, so starting one
 * overwrites the result the last one returned.
 */
#include "grid/HoneycombGrid.h"

#include <algorithm>

#include "grid/CellType.h"

namespace zd {

// The searches only ask about cells of the shape, so they skip the bounds tests.
struct HoneycombGrid::Unchecked {
    HoneycombGrid& grid;
    int Type(Index2D cell) const { return grid.types[grid.At(cell)]; }
    bool IsProcessed(Index2D cell) const { return grid.marks[grid.At(cell)] & kProcessed; }
    bool IsRemoved(Index2D cell) const { return grid.marks[grid.At(cell)] & kRemoved; }
    void SetProcessed(Index2D cell, bool on) const {
        uint8_t& m = grid.marks[grid.At(cell)];
        m = on ? static_cast<uint8_t>(m | kProcessed) : static_cast<uint8_t>(m & ~kProcessed);
    }
    // Clears the visit bit alone, so removed marks survive into the search that has to skip them.
    void ResetProcessed() const {
        for (uint8_t& m : grid.marks) m = static_cast<uint8_t>(m & ~kProcessed);
    }
};

// Negative sizes become 0, and only the parity of rowOffset is kept, so 3 is stored as 1.
HoneycombGrid::HoneycombGrid(int rows, int columns, int rowOffset)
    : shape{std::max(0, rows), std::max(0, columns), rowOffset & 1} {
    types.assign(static_cast<size_t>(shape.Cells()), kEmptyCell);
    marks.assign(types.size(), 0);
    Reserve();
}

HoneycombGrid::HoneycombGrid(const LevelGrid& levelTypes, int rowOffset) {
    size_t widest = 0;
    for (const std::vector<int>& row : levelTypes) widest = std::max(widest, row.size());
    *this = HoneycombGrid(static_cast<int>(levelTypes.size()), static_cast<int>(widest), rowOffset);
    // Cells past the end of a short row keep the empty type they were filled with: rows of 3 and 5
    // entries give 5 columns, and columns 3 and 4 of the first row stay empty.
    for (int i = 0; i < shape.rows; ++i)
        for (int j = 0; j < static_cast<int>(levelTypes[static_cast<size_t>(i)].size()); ++j)
            types[At({i, j})] = levelTypes[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// A search marks a cell when pushing it, so no cell enters a list twice and the cell count bounds
// all three lists.
void HoneycombGrid::Reserve() {
    const size_t cells = types.size();
    stack.reserve(cells);
    found.reserve(cells);
    ends.reserve(cells);
}

int HoneycombGrid::Type(Index2D cell) const {
    return shape.Contains(cell) ? types[At(cell)] : kEmptyCell;
}

void HoneycombGrid::SetType(Index2D cell, int type) {
    if (shape.Contains(cell)) types[At(cell)] = type;
}

LevelGrid HoneycombGrid::Types() const {
    LevelGrid out(static_cast<size_t>(shape.rows));
    for (int i = 0; i < shape.rows; ++i)
        out[static_cast<size_t>(i)].assign(
            types.begin() + static_cast<std::ptrdiff_t>(At({i, 0})),
            types.begin() + static_cast<std::ptrdiff_t>(At({i, 0}) + shape.columns));
    return out;
}

void HoneycombGrid::SetMark(Index2D cell, uint8_t mark, bool on) {
    if (!shape.Contains(cell)) return;
    uint8_t& m = marks[At(cell)];
    m = on ? static_cast<uint8_t>(m | mark) : static_cast<uint8_t>(m & ~mark);
}

void HoneycombGrid::ResetRemoved() {
    for (uint8_t& m : marks) m = static_cast<uint8_t>(m & ~kRemoved);
}

std::span<const Index2D> HoneycombGrid::FindGroup(Index2D start, bool matchType, bool skipRemoved) {
    found.clear();
    Unchecked cells{*this};
    cells.ResetProcessed();
    SearchGroup(shape, cells, start, {matchType, skipRemoved}, stack,
                [this](Index2D cell) { found.push_back(cell); });
    return found;
}

GroupList HoneycombGrid::FindFloatingGroups() {
    found.clear();
    ends.clear();
    Unchecked cells{*this};
    // The qualifier is needed because the member of the same name hides the free template here.
    zd::FindFloatingGroups(shape, cells, stack, found, ends);
    return {found, ends};
}

}  // namespace zd
