// The pure grid model on its own, without bubble objects: the work of one move on a full
// 12 x 9 grid (landing cell, placing the shot, the same-colour group, the search for groups
// left hanging), as BoardBench's BM_Move does it through the board; and tracing a shot's path
// from the cannon to its landing cell, as an aim guide or a bot would for every angle it tries.
// Heap blocks per iteration are reported as "allocs".
#include <benchmark/benchmark.h>

#include <random>

#include "CountingNew.h"
#include "grid/GridGeometry.h"
#include "grid/HoneycombGrid.h"
#include "grid/ShotPath.h"

namespace zd {
namespace {

constexpr int kRows = 12, kColumns = 9, kColors = 4;
// The puzzle scene's shape: cells a unit apart, rows 0.866 apart, walls and ceiling around them.
constexpr GridGeometry kGeometry{{-4, 5}, 1, 0.866f};
constexpr ShotArena kArena{-4.5f, 5, true, 5.5f, 0.5f, 0.5f};

// Rows 0..9 full of random colours, rows 10 and 11 empty.
HoneycombGrid FullGrid() {
    std::mt19937 random(42);
    HoneycombGrid grid(kRows, kColumns);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < kColumns; ++j) grid.SetType({i, j}, static_cast<int>(random() % kColors));
    return grid;
}

void BM_GridMove(benchmark::State& state) {
    HoneycombGrid grid = FullGrid();
    const GridShape& shape = grid.Shape();
    GridPoint stops[kColumns];
    for (int j = 0; j < kColumns; ++j) {
        const GridPoint c = kGeometry.CellCentre(shape, {10, j});
        stops[j] = {c.x + 0.1f, c.y + 0.2f};
    }
    int shot = 0;
    long groups = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const GridPoint stop = stops[shot % kColumns];
        const int color = shot % kColors;
        ++shot;
        Index2D cell;
        if (!LandingCell(kGeometry, shape, grid, stop, cell)) state.SkipWithError("no landing cell");
        grid.SetType(cell, color);
        const size_t group = grid.FindGroup(cell).size();
        if (group >= 3)
            for (const Index2D m : grid.FindGroup(cell)) grid.SetRemoved(m, true);
        // Searched on every move, so the figure holds for the moves that burst too.
        const GroupList floating = grid.FindFloatingGroups();
        benchmark::DoNotOptimize(floating.size());
        groups += group >= 3;
        grid.ResetRemoved();
        grid.SetType(cell, kEmptyCell);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["bursting"] =
        benchmark::Counter(static_cast<double>(groups), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GridMove);

// One traced shot from the cannon at (0, -7), a quarter unit a frame, across the sweep from -60
// to 60 degrees (many rebound once or twice) into the full grid.
void BM_TraceShot(benchmark::State& state) {
    const HoneycombGrid grid = FullGrid();
    int shot = 0;
    long steps = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const float angle = -60.0f + static_cast<float>(shot++ % 49) * 2.5f;
        const ShotPath path = TraceShot({{0, -7}, angle}, 0.25f, 1000, kArena, kGeometry, grid.Shape(), grid);
        if (!path.lands) state.SkipWithError("no landing cell");
        steps += path.steps;
        benchmark::DoNotOptimize(path.cell);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TraceShot);

}  // namespace
}  // namespace zd

BENCHMARK_MAIN();
