// Drawing all of the game's art for one window size from a cold cache, as the game does at
// start-up and after a resize, and the cost of a request that the cache answers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/art/BubblePalette.h"
#include "content/art/ProceduralArt.h"

namespace {
using namespace zd;

// Every piece at the size a portrait window of width x height pixels shows it: the camera fits
// 6.4 world units across, the interface is 576 reference units across.
void DrawEverything(ProceduralArt& art, int width, int height) {
    const float ppu = width / 6.4f;
    const float ui = width / 576.0f;
    const float worldHeight = height / ppu;
    auto px = [ui](float reference) { return static_cast<int>(std::lround(reference * ui)); };
    for (int type = 0; type < BubblePalette::kCount; ++type)
        benchmark::DoNotOptimize(art.BubbleSprite(type, ProceduralArt::kBubbleDiameter, ppu));
    benchmark::DoNotOptimize(art.GameOverBubbleSprite(ProceduralArt::kBubbleDiameter, ppu));
    benchmark::DoNotOptimize(art.CountdownBubbleSprite(ProceduralArt::kCountdownDiameter, ppu));
    benchmark::DoNotOptimize(art.CannonSprite(ProceduralArt::kCannonWidth, ppu));
    benchmark::DoNotOptimize(art.CannonBaseSprite(ProceduralArt::kCannonBaseWidth, ppu));
    benchmark::DoNotOptimize(art.AimArrowSprite(ProceduralArt::kAimArrowLength, ppu));
    benchmark::DoNotOptimize(art.AimStarSprite(ProceduralArt::kAimStarSize, ppu));
    benchmark::DoNotOptimize(art.BackgroundSprite({6.4f, worldHeight}, ppu / 4));
    benchmark::DoNotOptimize(art.WallSprite({ProceduralArt::kWallThickness, worldHeight}, ppu));
    benchmark::DoNotOptimize(art.CeilingSprite({6.4f, ProceduralArt::kWallThickness}, ppu));
    benchmark::DoNotOptimize(art.BurstParticle(static_cast<int>(std::lround(0.28f * ppu))));
    // A panel to 9-slice: its four corners and a little middle.
    benchmark::DoNotOptimize(art.Panel(px(4 * 44), px(4 * 44), px(44)));
    benchmark::DoNotOptimize(art.Button(px(280), px(84)));
    benchmark::DoNotOptimize(art.CircleButton(px(96)));
    for (int i = 0; i < kUiIconCount; ++i) benchmark::DoNotOptimize(art.Icon(static_cast<UiIcon>(i), px(56)));
}

void BM_AllArtForWindow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        ProceduralArt art;
        DrawEverything(art, width, height);
    }
}
BENCHMARK(BM_AllArtForWindow)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond);

// One piece at a time, for a 1440 x 2560 window, to see where the time goes.
void BM_PieceFor1440(benchmark::State& state) {
    const float ppu = 1440 / 6.4f, ui = 1440 / 576.0f;
    auto px = [ui](float reference) { return static_cast<int>(std::lround(reference * ui)); };
    const int which = static_cast<int>(state.range(0));
    const char* names[] = {"bubble", "cannon",  "cannon base", "aim arrow", "aim star",      "background",
                           "wall",   "ceiling", "whole panel", "button",    "circle button", "icons"};
    state.SetLabel(names[which]);
    for (auto _ : state) {
        ProceduralArt art;
        switch (which) {
            case 0:
                benchmark::DoNotOptimize(art.BubbleSprite(0, ProceduralArt::kBubbleDiameter, ppu));
                break;
            case 1:
                benchmark::DoNotOptimize(art.CannonSprite(ProceduralArt::kCannonWidth, ppu));
                break;
            case 2:
                benchmark::DoNotOptimize(art.CannonBaseSprite(ProceduralArt::kCannonBaseWidth, ppu));
                break;
            case 3:
                benchmark::DoNotOptimize(art.AimArrowSprite(ProceduralArt::kAimArrowLength, ppu));
                break;
            case 4:
                benchmark::DoNotOptimize(art.AimStarSprite(ProceduralArt::kAimStarSize, ppu));
                break;
            case 5:
                benchmark::DoNotOptimize(art.BackgroundSprite({6.4f, 2560 / ppu}, ppu / 4));
                break;
            case 6:
                benchmark::DoNotOptimize(art.WallSprite({ProceduralArt::kWallThickness, 2560 / ppu}, ppu));
                break;
            case 7:
                benchmark::DoNotOptimize(art.CeilingSprite({6.4f, ProceduralArt::kWallThickness}, ppu));
                break;
            case 8:  // the largest popup panel drawn whole, without 9-slicing
                benchmark::DoNotOptimize(art.Panel(px(500), px(600), px(44)));
                break;
            case 9:
                benchmark::DoNotOptimize(art.Button(px(280), px(84)));
                break;
            case 10:
                benchmark::DoNotOptimize(art.CircleButton(px(96)));
                break;
            default:
                for (int i = 0; i < kUiIconCount; ++i)
                    benchmark::DoNotOptimize(art.Icon(static_cast<UiIcon>(i), px(56)));
        }
    }
}
BENCHMARK(BM_PieceFor1440)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

void BM_CachedRequest(benchmark::State& state) {
    ProceduralArt art;
    DrawEverything(art, 1080, 1920);
    for (auto _ : state)
        benchmark::DoNotOptimize(art.BubbleSprite(3, ProceduralArt::kBubbleDiameter, 1080 / 6.4f));
}
BENCHMARK(BM_CachedRequest);

}  // namespace

BENCHMARK_MAIN();
