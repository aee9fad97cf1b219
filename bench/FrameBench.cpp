// Whole frames through the SDL backend: building the draw list of a scene of active play (150
// moving sprites over a background, 20 labels) and drawing it with the software renderer at
// 576 x 1024, then an idle frame of the same scene (nothing changed, nothing drawn), and the
// heap allocations of a steady frame (expected: none). With a display (DISPLAY set, e.g. under
// xvfb-run) the frames go to a real window; without one, offscreen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "BenchApp.h"
#include "CountingNew.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackend.h"

namespace {
using namespace zd;

// Paints a filled circle of one colour into a square RGBA texture. The colour is the same in every
// pixel, corners included; only alpha shapes the disc.
TexturePtr Disc(uint8_t r, uint8_t g, uint8_t b, int size) {
    auto t = std::make_shared<Texture>("Disc", size, size);
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            // Alpha is the distance from the pixel's centre to the rim, clamped to 0..1, which
            // gives a soft edge one pixel wide. At size 64, pixel (32, 0) lies 31.504 from the
            // middle, so alpha is 0.496 and is stored as 126.
            float a = std::clamp(size / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &px[static_cast<size_t>(y * size + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(a * 255);
        }
    t->SetPixels(std::move(px));
    return t;
}

// Circles its object around the starting position at radius 0.1, as an offset from `home` rather
// than from the last position, so it cannot drift. The phase grows by a fixed 0.05 per update
// whatever the frame time, a full turn in about 126 updates. With `moving` off the transform is
// not written at all, which is what makes a frame idle.
struct Wobble : Component {
    Vector3 home;
    float phase = 0;
    bool moving = true;
    void Start() override { home = GetTransform().localPosition; }
    void Update() override {
        if (!moving) return;
        phase += 0.05f;
        GetTransform().localPosition = home + Vector3{0.1f * std::sin(phase), 0.1f * std::cos(phase), 0};
    }
};

// What Build leaves for its caller: non-owning pointers to the wobbling components, and the labels
// that the draw pass reads on each build. The pass holds this object by reference, so it must stay
// in place as long as draw lists are built.
struct Scene {
    std::vector<Wobble*> movers;
    std::vector<DrawText> labels;
};

void Build(Runtime& rt, Scene& scene) {
    auto* cam = rt.CreateGameObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5.6889f;
    // Procedural art is made at the screen's own pixel size: here a full-screen gradient.
    auto bg = std::make_shared<Texture>("Background", 576, 1024);
    std::vector<uint8_t> bgPixels(576 * 1024 * 4);
    for (size_t i = 0; i < bgPixels.size(); i += 4) {
        // The row number divided by 8 runs from 0 to 127 over 1024 rows, so it fits a byte and
        // makes bands eight pixels high.
        auto row = static_cast<uint8_t>(i / (576 * 4) / 8);
        bgPixels[i] = 40, bgPixels[i + 1] = row, bgPixels[i + 2] = 160, bgPixels[i + 3] = 255;
    }
    bg->SetPixels(std::move(bgPixels));
    auto* back = rt.CreateGameObject("Background")->AddComponent<SpriteRenderer>();
    // 1024 pixels over a view 2 * 5.6889 units high is about 90 pixels per unit, so the picture
    // fills the camera's height exactly.
    back->sprite = Sprite::Create("Background", bg, 1024.0f / (2 * cam->orthographicSize));
    back->sortingLayerName = "Background";

    const int bubblePixels = 64;  // 0.71 units at 90 pixels per unit
    TexturePtr colours[] = {Disc(230, 70, 80, bubblePixels), Disc(70, 130, 240, bubblePixels),
                            Disc(80, 200, 120, bubblePixels), Disc(250, 200, 70, bubblePixels),
                            Disc(170, 100, 230, bubblePixels)};
    GameObject* board = rt.CreateGameObject("Board");
    for (int i = 0; i < 150; ++i) {
        GameObject* o = rt.CreateGameObject("Bubble", board);
        // Nine to a row, odd rows shifted by about half a bubble. For i = 10, row 1 and column 1
        // give x = -2.85 + 0.711 + 0.35 = -1.789 and y = 3.884. The 150 bubbles make 16 full rows
        // and one of six.
        o->transform.localPosition = {
            -2.85f + 0.711f * static_cast<float>(i % 9) + (i / 9 % 2 ? 0.35f : 0.0f),
            4.5f - 0.616f * static_cast<float>(i / 9), 0};
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create("Bubble", colours[i % 5], bubblePixels / 0.711f);
        sr->sortingLayerName = "Bubbles";
        scene.movers.push_back(o->AddComponent<Wobble>());
    }
    for (int i = 0; i < 20; ++i) {
        DrawText t;
        t.text = "Label " + std::to_string(i * 37);
        t.pixelSize = 28;
        // Two columns, at x 20 and 310, of ten labels 96 apart: label 3 sits at (310, 136).
        t.box = {static_cast<float>(20 + (i % 2) * 290), static_cast<float>(40 + (i / 2) * 96), 260, 40};
        if (i % 4 == 0) {
            t.outline = Color::Black();
            t.outlineWidth = 2;
        }
        scene.labels.push_back(t);
    }
    rt.SetDrawPass("interface", 100, [&scene](Runtime&, DrawList& out) {
        for (const DrawText& t : scene.labels) out.AddText(t);
    });
}

using bench::App;

// Shared body of the active and idle benchmarks. It checks as well as measures: a run is marked as
// failed if a timed step allocates, or if the number of presented frames is not what `moving`
// calls for.
void RunFrames(benchmark::State& state, bool moving) {
    SdlApp& app = App();
    Runtime rt;
    SceneRenderer::Install(rt);
    Scene scene;
    rt.SetBackend(&app.Backend());
    app.Backend().UpdateSize();
    Build(rt, scene);
    // Everything moves during the warm-up, even for the idle run, so both cases start from the
    // same settled state.
    for (Wobble* w : scene.movers) w->moving = true;
    for (int i = 0; i < 120; ++i) rt.Step(1.0f / 60);  // warm up: textures, text and vectors settle
    for (Wobble* w : scene.movers) w->moving = moving;
    // One untimed step after the switch keeps the change of state out of the counted frames.
    rt.Step(1.0f / 60);

    long long frames = 0, allocations = 0, presented = 0;
    for (auto _ : state) {
        // A fresh scope for each step leaves the loop's own work out of the figure. The counter is
        // shared by the whole program, so allocations made by other threads during the step are
        // included.
        bench::AllocationScope scope;
        rt.Step(1.0f / 60);
        allocations += scope.Count();
        presented += app.Backend().LastFramePresented() ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["drawn_per_frame"] = static_cast<double>(presented) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
    // Moving needs every timed frame presented, idle needs none: over 500 frames, exactly 500 or
    // 0.
    if (presented != (moving ? frames : 0))
        state.SkipWithError("frames were drawn when they should not be, or not drawn");
    // The backend belongs to the app shared by all runs and outlives this local runtime, so it is
    // detached before the runtime goes away.
    rt.SetBackend(nullptr);
}

void BM_ActiveFrame(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_IdleFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_ActiveFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// The part without SDL: walking, sorting and mapping the scene into a draw list.
void BM_BuildDrawList(benchmark::State& state) {
    // No backend is attached here, so the screen size is set by hand to the same 576 x 1024 the
    // art is made for.
    Runtime rt;
    rt.screenWidth = 576;
    rt.screenHeight = 1024;
    SceneRenderer::Install(rt);
    Scene scene;
    Build(rt, scene);
    rt.Step(1.0f / 60);
    DrawList list;
    // The same list is refilled each time, so these builds let its storage reach full size before
    // counting starts. The timed loop takes no steps, so each build sees an unchanged scene.
    for (int i = 0; i < 10; ++i) rt.BuildDrawList(list);
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        rt.BuildDrawList(list);
        allocations += scope.Count();
        ++frames;
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("building a steady draw list allocated");
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
