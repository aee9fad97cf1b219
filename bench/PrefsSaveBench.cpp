// One change to the preferences as the game saves it: the folder locked, the file read again,
// merged and replaced. A player's file has a dozen keys; the largest is one key per level.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/FileKeyValueStore.h"
#include "platform/KeyValueFileCodec.h"

namespace {
using namespace zd;

void BM_PrefsSave(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zd-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/prefs.json";
    std::map<std::string, int32_t> values;
    for (int64_t level = 1; level <= state.range(0); ++level)
        values["IsLevelUnlocked" + std::to_string(level)] = 1;
    AtomicFile::Write(path, KeyValueFileCodec::Encode(values));
    {
        FileKeyValueStore store(path);
        int score = 0;
        for (auto _ : state) store.SetInt("BestScore", ++score);
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(path)) + " bytes");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Arg(12)->Arg(1000)->Arg(75000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
