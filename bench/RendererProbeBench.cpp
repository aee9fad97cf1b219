// What a start that finds its OpenGL answer remembered pays instead of asking a copy of the
// game (about 100 ms): reading the answer file, full (16 displays), and finding its display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/RendererProbeCache.h"

namespace {
using namespace zd;

void BM_FindRememberedAnswer(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zd-probe-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "renderer-probe.json").string();
    const std::string stamp = "1798728933.122776296;1798728447.53027;";
    const int64_t now = 1'800'000'000;
    {
        RendererProbeCache cache(path);
        for (size_t i = 0; i < RendererProbeCache::kMaxEntries; ++i)
            cache.Store(
                "video=x11;WAYLAND_DISPLAY=;DISPLAY=:" + std::to_string(i) + ";LIBGL_ALWAYS_SOFTWARE=", stamp,
                "llvmpipe (LLVM 15.0.6, 256 bits)", now + static_cast<int64_t>(i));
    }
    const std::string key = "video=x11;WAYLAND_DISPLAY=;DISPLAY=:0;LIBGL_ALWAYS_SOFTWARE=";
    for (auto _ : state) {
        const RendererProbeCache cache(path);
        benchmark::DoNotOptimize(cache.Find(key, stamp, now + 60));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FindRememberedAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
