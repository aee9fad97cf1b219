// The survival scene as the game builds it: one survival move on a full board, a new row pushed
// in at the top included, and whole frames drawn by SDL's software renderer at 576 x 1024 while
// bursts score and their floating gains rise (a new burst starts as soon as the shot is loaded,
// so a gain is usually still on screen). Heap blocks per move and per frame are reported.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchApp.h"
#include "BoardMoves.h"
#include "CountingNew.h"
#include "board/Bubble.h"
#include "board/SurvivalBoard.h"
#include "content/GameContent.h"
#include "platform/IBackend.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/MusicWarmup.h"

namespace {
using namespace zd;

constexpr float kFrame = 1.0f / 60;
constexpr int kRows = 12, kColumns = 9;

struct Drawn : IBackend {
    HeadlessBackend none;
    bool draw = false;
    void PollInput(InputState& state) override { none.PollInput(state); }
    void Draw(Runtime& runtime) override {
        if (draw) bench::App().Backend().Draw(runtime);
    }
};

struct Survival {
    Runtime rt;
    Drawn backend;
    SurvivalBoard* board = nullptr;

    explicit Survival(bool draw) {
        Random::Seed(42);
        StandardServices::Options options;
        options.dataDir = (std::filesystem::temp_directory_path() / "zd-bench-survival").string();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
        SceneRenderer::Install(rt);
        backend.draw = draw;
        rt.SetBackend(&backend);
        if (draw) bench::App().Backend().UpdateSize();
        content::RegisterScenes(rt);
        rt.LoadScene("Survival");
        rt.Step(kFrame);
        board = rt.FindObjectOfType<SurvivalBoard>();
        WaitUntilReady();
        if (draw)
            while (!MusicWarmup::Ready()) rt.Step(kFrame);
    }
    ~Survival() { rt.SetBackend(nullptr); }

    void WaitUntilReady() {
        for (int i = 0; i < 600 && !(board->CanShootBubble() && !board->IsGamePaused()); ++i) rt.Step(kFrame);
    }
    int GainTexts() const {
        int n = 0;
        for (const GameObject* o : rt.Find("GameUI")->Children()) n += o->name.find("AddScoreText") == 0;
        return n;
    }
};

void BM_SurvivalMove(benchmark::State& state) {
    Survival s(false);
    SurvivalBoard& board = *s.board;
    board.CreateLevel(bench::RandomGrid(kRows, kColumns, 10, 4));
    Vector2 stops[kColumns];
    for (int j = 0; j < kColumns; ++j) stops[j] = board.GetBubblePosition(10, j) + Vector2{0.05f, 0.1f};
    int shot = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        bench::TryMove(state, board, stops[shot % kColumns], shot % 4);
        ++shot;
        // The miss pushes a row in; what it pushed into row 10 is taken out again so that every
        // move meets the same full board.
        board.AddBubblesAtTop();
        for (int j = 0; j < kColumns; ++j) board.SetBubbleType(board.GetBubbleAt(10, j), -1);
    }
    if (board.IsGameOver()) state.SkipWithError("the board filled up");
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SurvivalMove);

void BM_SurvivalGainFrame(benchmark::State& state) {
    Survival s(true);
    SurvivalBoard& board = *s.board;
    // A red top row with a yellow end: a red shot straight up bursts the nine reds one by one,
    // and the gain rises when the last has gone.
    LevelGrid grid(kRows, std::vector<int>(kColumns, -1));
    grid[0].assign(kColumns, 0);
    grid[0][kColumns - 1] = 1;
    grid[1][kColumns - 1] = 1;
    auto burst = [&] {
        board.CreateLevel(grid);
        board.SetBubbleType(board.PlayerBubble(), 0);
        board.player->transform.SetRotation(0);
        board.ShootBubble();
    };
    burst();
    long long frames = 0, allocations = 0, texts = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        s.rt.Step(kFrame);
        allocations += scope.Count();
        ++frames;
        state.PauseTiming();
        texts += s.GainTexts();
        if (board.CanShootBubble()) burst();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["gain_texts"] = static_cast<double>(texts) / static_cast<double>(frames);
}
BENCHMARK(BM_SurvivalGainFrame)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
