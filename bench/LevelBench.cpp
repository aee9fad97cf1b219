// The level catalogue's work: reading the shipped catalogue text and decoding one level, as every
// level load does (the text is read afresh each time), and encoding a level as an image and a
// PNG file, as the level editor does when it saves; checking catalogues as --check-levels does.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "content/data/GameColorMappings.h"
#include "content/data/ManagerTemplates.h"
#include "levels/LevelChecker.h"
#include "levels/LevelLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace zd {
namespace {

struct Catalogue {
    Runtime rt;
    LevelLoader* levels = nullptr;
    std::string text;

    Catalogue() {
        auto resources = std::make_shared<Resources>(Resources::FindRoot(""));
        text = resources->LoadText("Data/Levels/levels").value_or("");
        rt.SetService<Resources>(resources);
        levels = rt.Instantiate(ManagerTemplates::Get().levelLoader)->GetComponent<LevelLoader>();
    }
};

// Parsing the whole text (already in memory) and decoding its last level.
void BM_DecodeLevelFromText(benchmark::State& state) {
    Catalogue c;
    const int last = c.levels->TotalLevels();
    for (auto _ : state) {
        std::optional<LevelGrid> grid = c.levels->GetBubbleTypesFromTex(c.text, last);
        benchmark::DoNotOptimize(grid);
    }
    state.counters["levels"] = last;
    state.counters["bytes"] = static_cast<double>(c.text.size());
}
BENCHMARK(BM_DecodeLevelFromText)->Unit(benchmark::kMicrosecond);

// A level load as the puzzle rules make it: the resource file is read, then parsed and decoded.
void BM_LoadLevel(benchmark::State& state) {
    Catalogue c;
    const int last = c.levels->TotalLevels();
    for (auto _ : state) {
        std::optional<LevelGrid> grid = c.levels->LoadLevel(last, false);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

void BM_EncodeLevelImage(benchmark::State& state) {
    Catalogue c;
    const LevelGrid grid = *c.levels->LoadLevel(c.levels->TotalLevels(), false);
    for (auto _ : state) {
        std::optional<Image> image = c.levels->GetTexFromBubbleTypes(grid);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_EncodeLevelImage)->Unit(benchmark::kMicrosecond);

void BM_EncodeLevelPng(benchmark::State& state) {
    Catalogue c;
    const LevelGrid grid = *c.levels->LoadLevel(c.levels->TotalLevels(), false);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = c.levels->GetTexFromBubbleTypes(grid)->EncodePng();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLevelPng)->Unit(benchmark::kMicrosecond);

// --check-levels on the shipped catalogue, every problem handed on as it is found.
void BM_CheckCatalogue(benchmark::State& state) {
    Catalogue c;
    const LevelChecker checker(GameColorMappings());
    size_t problems = 0;
    for (auto _ : state) {
        problems = 0;
        benchmark::DoNotOptimize(checker.Check(c.text, [&](const LevelChecker::Problem&) { ++problems; }));
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckCatalogue)->Unit(benchmark::kMicrosecond);

// A hostile catalogue: 100,000 empty lines, two problems each, none of them held.
void BM_CheckEmptyLines(benchmark::State& state) {
    const std::string text(100'000, '\n');
    const LevelChecker checker(GameColorMappings());
    for (auto _ : state) {
        size_t problems = 0;
        checker.Check(text, [&](const LevelChecker::Problem&) { ++problems; });
        benchmark::DoNotOptimize(problems);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_CheckEmptyLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zd

BENCHMARK_MAIN();
