// One frame of a scene of 1,000 objects, each with an Update that moves it and a routine that
// waits, and the heap allocations such a steady frame makes (expected: none).
#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "platform/Coroutine.h"
#include "platform/Runtime.h"

namespace {
using namespace zd;

struct Mover : Component {
    float phase = 0;
    int ticks = 0;
    void Update() override {
        phase += 0.01f;
        GetTransform().localPosition.x = phase;
    }
    Coroutine TickCo() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            ++ticks;
            co_await WaitForNextFrame();
            co_await WaitUntil([this] { return phase > 0; });
        }
    }
};

void BuildScene(Runtime& rt, int count) {
    GameObject* root = rt.CreateGameObject("Root");
    for (int i = 0; i < count; ++i) {
        GameObject* o = rt.CreateGameObject("Obj", root);
        auto* m = o->AddComponent<Mover>();
        m->StartCoroutine(m->TickCo());
    }
}

void BM_FrameOf1000Objects(benchmark::State& state) {
    Runtime rt;
    BuildScene(rt, 1000);
    for (int i = 0; i < 120; ++i) rt.Step(1.0f / 60);  // warm up: vectors reach their size
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;  // only the frame itself, not the benchmark's own work
        rt.Step(1.0f / 60);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
