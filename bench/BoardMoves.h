#pragma once
#include <benchmark/benchmark.h>

#include <vector>

#include "board/Bubble.h"
#include "board/BubbleShooterBoard.h"
#include "grid/LevelGrid.h"
#include "platform/Random.h"

namespace zd::bench {

// A grid of `rows` x `columns`: the first `filledRows` rows in random colours out of `colors`,
// the rest empty.
inline LevelGrid RandomGrid(int rows, int columns, int filledRows, int colors) {
    LevelGrid grid(rows, std::vector<int>(columns, -1));
    for (int i = 0; i < filledRows; ++i)
        for (int j = 0; j < columns; ++j) grid[i][j] = Random::Range(colors);
    return grid;
}

// The work of one move of a shot of `color` stopping at `stop`, undone afterwards so that every
// move meets the same board: where it lands, placing it, its same-colour group and the search
// for bubbles left hanging (on every move, so the figure holds for the moves that burst too).
// True when the group is big enough to burst.
inline bool TryMove(benchmark::State& state, BubbleShooterBoard& board, Vector2 stop, int color) {
    Index2D cell;
    if (!board.FindLandingCell(stop, cell)) state.SkipWithError("no landing cell");
    Bubble* placed = board.GetBubbleAt(cell.i, cell.j);
    board.SetBubbleType(placed, color);
    std::vector<Bubble*> group = board.FindCluster(cell.i, cell.j, true, true, false);
    for (Bubble* m : group) m->IsRemoved = true;
    auto floating = board.FindFloatingClusters();
    benchmark::DoNotOptimize(floating.data());
    for (Bubble* m : group) m->IsRemoved = false;
    board.SetBubbleType(placed, -1);
    return group.size() >= 3;
}

}  // namespace zd::bench
