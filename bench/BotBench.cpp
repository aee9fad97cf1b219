// The bot's choice of a shot on the survival scene as the game builds it: every angle of the
// cannon's sector traced with the board's own flight, each landing cell weighed on a copy of the
// grid. Heap blocks per plan are reported.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "CountingNew.h"
#include "board/SurvivalBoard.h"
#include "bot/ShotPlanner.h"
#include "content/GameContent.h"
#include "input/SPlayerController.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/HeadlessBackend.h"

namespace {
using namespace zd;

constexpr float kFrame = 1.0f / 60;

void BM_PlanShot(benchmark::State& state) {
    Random::Seed(42);
    Runtime rt;
    HeadlessBackend backend;
    StandardServices::Options options;
    options.dataDir = (std::filesystem::temp_directory_path() / "zd-bench-bot").string();
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    SceneRenderer::Install(rt);
    rt.SetBackend(&backend);
    content::RegisterScenes(rt);
    rt.LoadScene("Survival");
    rt.Step(kFrame);
    auto* board = rt.FindObjectOfType<SurvivalBoard>();
    for (int i = 0; i < 600 && !board->CanShootBubble(); ++i) rt.Step(kFrame);
    const float rotation = board->player->GetComponent<SPlayerController>()->maxPlayerRotation;

    ShotPlanner planner;
    ShotPlanner::Shot shot;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        shot = planner.Plan(*board, rotation);
        benchmark::DoNotOptimize(shot);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["lands"] = shot.lands ? 1 : 0;
    rt.SetBackend(nullptr);
}
BENCHMARK(BM_PlanShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
