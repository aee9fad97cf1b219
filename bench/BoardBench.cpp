// The work of one move on a full 12 x 9 board: where the shot lands, placing it, the
// same-colour group and the search for bubbles left hanging; and the colours left on the
// board, which every reload asks for. Heap blocks per iteration are reported as "allocs".
#include <benchmark/benchmark.h>

#include "BoardMoves.h"
#include "CountingNew.h"
#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "platform/Animation.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

namespace zd {
namespace {

constexpr int kRows = 12, kColumns = 9, kColors = 4;

// A puzzle board with the scene's usual shape; rows 0..9 full of random colours, rows 10 and
// 11 empty.
struct Board {
    Runtime rt;
    PuzzleBoard* board = nullptr;

    Board() {
        Random::Seed(42);
        auto texture = std::make_shared<Texture>("bubble", 64, 64);
        SpritePtr sprite = Sprite::Create("bubble", texture, 64);
        auto bubble = [sprite](int type, bool animated) {
            return MakeTemplate("Bubble", [=](GameObject& root) {
                root.AddComponent<SpriteRenderer>()->sprite = sprite;
                root.AddComponent<Bubble>(type);
                if (animated) root.AddComponent<Animation>();
            });
        };
        rt.RegisterScene("Board", [&](Runtime& r) {
            GameObject* cannon = r.CreateGameObject("Player");
            GameObject* spawn = r.CreateGameObject("PlayerBubbleSpawn");
            spawn->transform.localPosition = {0, -7};
            GameObject* next = r.CreateGameObject("NextBubbleSpawn");
            next->transform.localPosition = {-2, -7.5f};
            board = r.CreateGameObject("Board")->AddComponent<PuzzleBoard>();
            board->player = cannon;
            board->bubblePrefab = bubble(-1, false);
            board->playerBubblePrefab = bubble(0, true);
            board->nextPlayerBubblePrefab = bubble(1, false);
            board->numberOfRows = kRows;
            board->numberOfColumns = kColumns;
            board->rowHeight = 0.866f;
            board->firstBubblePosition = {-4, 5};
            board->bubbleSprites.assign(kColors, sprite);
            board->playerBubbleSpawnPoint = spawn;
            board->nextBubbleSpawnPoint = next;
        });
        rt.LoadScene("Board");
        rt.Step(0);
        board->CreateLevel(bench::RandomGrid(kRows, kColumns, 10, kColors));
    }
};

void BM_Move(benchmark::State& state) {
    Board b;
    PuzzleBoard& board = *b.board;
    Vector2 stops[kColumns];
    for (int j = 0; j < kColumns; ++j) stops[j] = board.GetBubblePosition(10, j) + Vector2{0.1f, 0.2f};
    int shot = 0;
    long groups = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        groups += bench::TryMove(state, board, stops[shot % kColumns], shot % kColors);
        ++shot;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["bursting"] =
        benchmark::Counter(static_cast<double>(groups), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Move);

void BM_GetRemainingColors(benchmark::State& state) {
    Board b;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        std::vector<int> colors = b.board->GetRemainingColors();
        benchmark::DoNotOptimize(colors.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetRemainingColors);

// The colour list when one colour is found only in the last row: the walk covers the board.
void BM_GetRemainingColorsLastRow(benchmark::State& state) {
    Board b;
    LevelGrid grid(kRows, std::vector<int>(kColumns, 0));
    grid[kRows - 1][kColumns - 1] = kColors - 1;
    b.board->CreateLevel(grid);
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        std::vector<int> colors = b.board->GetRemainingColors();
        benchmark::DoNotOptimize(colors.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetRemainingColorsLastRow);

}  // namespace
}  // namespace zd

BENCHMARK_MAIN();
