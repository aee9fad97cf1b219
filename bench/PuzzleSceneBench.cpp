// Whole frames of the puzzle scene as the game builds it, drawn by SDL's software renderer at
// 576 x 1024: a frame during a long burst (particles running, bubbles vanishing one by one and
// the rest falling), a frame with a finger held aiming, and a frame while a shot flies; with the
// heap allocations of each (expected: none while aiming and while a shot flies). With DISPLAY
// set (e.g. under xvfb-run) the frames go to a real window; without one, offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchApp.h"
#include "CountingNew.h"
#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "content/GameContent.h"
#include "content/data/PuzzleLayout.h"
#include "content/scenes/LevelBasedScene.h"
#include "persistence/Prefs.h"
#include "platform/IBackend.h"
#include "platform/LaunchOptions.h"
#include "platform/ParticleSystem.h"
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

using bench::App;

// Scripted fingers, drawing through SDL. While `sweeping`, one finger moves to and fro across
// the upper field every frame, written straight into the frame's input (no queue to grow).
struct Backend : IBackend {
    HeadlessBackend fingers;
    bool sweeping = false;
    Vector2 sweepFrom, sweepTo;
    int sweepFrame = 0;
    void PollInput(InputState& state) override {
        if (!sweeping) {
            fingers.PollInput(state);
            return;
        }
        const float u = static_cast<float>(sweepFrame % 120) / 60.0f;
        const float t = u < 1 ? u : 2 - u;
        state.touches.clear();
        state.touches.push_back({0, sweepFrame++ == 0 ? TouchPhase::BEGAN : TouchPhase::MOVED,
                                 sweepFrom + (sweepTo - sweepFrom) * t});
    }
    void Draw(Runtime& runtime) override { App().Backend().Draw(runtime); }
};

struct Puzzle {
    Runtime rt;
    Backend backend;
    PuzzleBoard* board = nullptr;
    PuzzleLayout layout;

    Puzzle() {
        StandardServices::Options options;
        options.dataDir = (std::filesystem::temp_directory_path() / "zd-bench-puzzle").string();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
        SceneRenderer::Install(rt);
        rt.SetBackend(&backend);
        App().Backend().UpdateSize();
        layout = PuzzleLayout::For(rt.screenWidth, rt.screenHeight);
        content::RegisterScenes(rt);
        rt.LoadScene(LevelBasedScene::kName);
        rt.Step(kFrame);
        board = rt.FindObjectOfType<PuzzleBoard>();
        WaitUntilReady();
        // The music is made on worker threads when the game first asks for it; the CPU time
        // measured is the whole process's, so the frames are measured once it is done.
        while (!MusicWarmup::Ready()) rt.Step(kFrame);
    }
    ~Puzzle() { rt.SetBackend(nullptr); }

    void WaitUntilReady() {
        for (int i = 0; i < 600 && !(board->CanShootBubble() && !board->IsGamePaused()); ++i) rt.Step(kFrame);
    }
    // A level of ten full rows in one colour and a shot of that colour fired into it: about
    // ninety bubbles burst one after another for some nine seconds.
    void StartBigBurst() {
        board->CreateLevel(LevelGrid(12, std::vector<int>(9, -1)));
        LevelGrid grid(12, std::vector<int>(9, -1));
        for (int i = 0; i < 10; ++i) grid[i].assign(9, 0);
        board->CreateLevel(grid);
        WaitUntilReady();
        board->SetBubbleType(board->PlayerBubble(), 0);
        // A finger aims a little to the right and lifts: the cannon and its arrow stay turned,
        // as in play.
        const Vector3 c = layout.cannonPosition;
        const Vector2 aim = Screen({c.x + 5 * 0.208f, c.y + 5 * 0.978f});
        backend.fingers.Press(aim);
        backend.fingers.Hold(2);
        backend.fingers.Release(aim);
        for (int i = 0; i < 4; ++i) rt.Step(kFrame);
        while (board->PlayerBubble()->IsMoving) rt.Step(kFrame);
        for (int i = 0; i < 30; ++i) rt.Step(kFrame);  // the first bursts are under way
    }
    // The burst is still running: bubbles are left and no shot is loaded.
    bool Bursting() const { return !board->CanShootBubble() && !board->GetRemainingColors().empty(); }
    int LiveParticleSystems() const {
        int n = 0;
        for (ParticleSystem* p : rt.FindObjectsOfType<ParticleSystem>()) n += p->IsPlaying() ? 1 : 0;
        return n;
    }
    Vector2 Screen(Vector2 world) const { return layout.ToScreen(world); }
};

void BM_BurstFrame(benchmark::State& state) {
    Puzzle p;
    p.StartBigBurst();
    long long frames = 0, allocations = 0, live = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        p.rt.Step(kFrame);
        allocations += scope.Count();
        ++frames;
        state.PauseTiming();
        live += p.LiveParticleSystems();
        if (!p.Bursting()) p.StartBigBurst();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["live_effects"] = static_cast<double>(live) / static_cast<double>(frames);
}
// A fixed count of frames, so every run covers the same stretch of the burst (the board empties
// as it goes, and frames get cheaper).
BENCHMARK(BM_BurstFrame)->Iterations(400)->Unit(benchmark::kMicrosecond);

// A finger held up and to the left (argument 0: it rests, so the picture stays the same and is
// not drawn again), or sweeping across the field (1: cannon, arrow and star move every frame;
// 2: with the aim guide on, its path traced and its dots moved every frame too).
void BM_AimingFrame(benchmark::State& state) {
    Puzzle p;
    if (state.range(0) == 2) Prefs::Instance()->SetIsAimGuideOn(true);
    if (state.range(0) == 0) {
        p.backend.fingers.Press(p.Screen({-1.5f, 1.0f}));
    } else {
        p.backend.sweeping = true;
        p.backend.sweepFrom = p.Screen({-2.5f, 0.5f});
        p.backend.sweepTo = p.Screen({2.5f, 0.5f});
    }
    for (int i = 0; i < 120; ++i) p.rt.Step(kFrame);
    long long frames = 0, allocations = 0, drawn = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        p.rt.Step(kFrame);
        allocations += scope.Count();
        drawn += App().Backend().LastFramePresented() ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["drawn_per_frame"] = static_cast<double>(drawn) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a frame of aiming allocated");
}
BENCHMARK(BM_AimingFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_FlightFrame(benchmark::State& state) {
    Puzzle p;
    const LevelGrid empty(12, std::vector<int>(9, -1));
    LevelGrid grid = empty;
    grid[0][0] = 1;  // one bubble far from the path: the shot flies up to the ceiling
    auto fire = [&] {
        p.board->CreateLevel(grid);
        p.WaitUntilReady();
        p.board->player->transform.localRotation = -20;  // one rebound off the right wall
        p.board->ShootBubble();
        p.rt.Step(kFrame);
    };
    fire();
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        if (!p.board->PlayerBubble()->IsMoving) {
            state.PauseTiming();
            fire();
            state.ResumeTiming();
        }
        // The frame that snaps the shot is a move, not a flight; it is left out of the count.
        bench::AllocationScope scope;
        p.rt.Step(kFrame);
        if (p.board->PlayerBubble()->IsMoving) allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a frame of flight allocated");
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
