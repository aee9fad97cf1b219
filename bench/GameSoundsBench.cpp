#include <benchmark/benchmark.h>

#include "content/audio/GameSounds.h"

namespace {

// The whole set as it is built at start-up, without the cache.
void BM_GenerateAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = zd::GameSounds::GenerateAll();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_GenerateAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
