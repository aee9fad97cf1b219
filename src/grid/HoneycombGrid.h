#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "grid/GridSearch.h"
#include "grid/GridShape.h"
#include "grid/Index2D.h"
#include "grid/LevelGrid.h"

namespace zd {

// Groups found by one search, one after another.
class GroupList {
  public:
    GroupList(std::span<const Index2D> cells, std::span<const size_t> ends) : cells(cells), ends(ends) {}
    size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    std::span<const Index2D> operator[](size_t k) const {
        const size_t begin = k == 0 ? 0 : ends[k - 1];
        return cells.subspan(begin, ends[k] - begin);
    }
    // Every cell of every group, in order.
    std::span<const Index2D> Cells() const { return cells; }

  private:
    std::span<const Index2D> cells;
    std::span<const size_t> ends;
};

// A honeycomb of bubble types held as plain arrays, for code that works on a grid without a
// board: the level checker, bots, the aim guide, tests. All cells of the shape are in play.
// Memory is taken when it is made; searches and changes allocate nothing afterwards, and the
// lists they return are views into it, valid until the next search.
class HoneycombGrid {
  public:
    HoneycombGrid() = default;
    // All cells empty.
    HoneycombGrid(int rows, int columns, int rowOffset = 0);
    // The rows of `types`, top first; as wide as its widest row, missing cells empty.
    explicit HoneycombGrid(const LevelGrid& types, int rowOffset = 0);

    const GridShape& Shape() const { return shape; }
    // Outside the shape a cell reads as empty and does not change.
    int Type(Index2D cell) const;
    void SetType(Index2D cell, int type);
    LevelGrid Types() const;

    bool IsProcessed(Index2D cell) const { return Mark(cell, kProcessed); }
    void SetProcessed(Index2D cell, bool on) { SetMark(cell, kProcessed, on); }
    bool IsRemoved(Index2D cell) const { return Mark(cell, kRemoved); }
    void SetRemoved(Index2D cell, bool on) { SetMark(cell, kRemoved, on); }
    void ResetRemoved();

    // The group of `start` (clearing the visit marks first): bubbles of its type when
    // `matchType`, else of any colour, joined through neighbours; the start first, then in the
    // order the depth-first search accepts them. Empty for an empty cell or one outside.
    std::span<const Index2D> FindGroup(Index2D start, bool matchType = true, bool skipRemoved = false);
    // The groups that hang from nothing: linked bubbles of any colours (removed ones counting as
    // gaps) none of which lies in row 0.
    GroupList FindFloatingGroups();

  private:
    struct Unchecked;
    static constexpr uint8_t kProcessed = 1, kRemoved = 2;
    size_t At(Index2D cell) const {
        return static_cast<size_t>(cell.i) * static_cast<size_t>(shape.columns) + static_cast<size_t>(cell.j);
    }
    bool Mark(Index2D cell, uint8_t mark) const { return shape.Contains(cell) && (marks[At(cell)] & mark); }
    void SetMark(Index2D cell, uint8_t mark, bool on);
    void Reserve();

    GridShape shape;
    std::vector<int> types;
    std::vector<uint8_t> marks;
    std::vector<Index2D> stack;
    std::vector<Index2D> found;
    std::vector<size_t> ends;
};

}  // namespace zd
