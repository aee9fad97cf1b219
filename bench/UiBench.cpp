// One frame of an interface like the level list: a scroll view over a grid of 120 level
// buttons (rounded images with a number label), a frame-time readout, and a finger dragging
// the list back and forth; the frame is stepped and its draw list built. Reports the heap
// allocations of such a steady frame (expected: none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "CountingNew.h"
#include "platform/DrawList.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ImmediateLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"

namespace {
using namespace zd;

struct FrameReadout : Component {
    ImmediateLabel* label = nullptr;
    float smoothed = 0;
    char buffer[64] = {};
    void Update() override {
        smoothed += (GetRuntime().time.deltaTime - smoothed) * 0.1f;
        std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", smoothed * 1000,
                      smoothed > 0 ? 1 / smoothed : 0);
        label->text.assign(buffer);
    }
};

void BuildList(Runtime& rt, int levels) {
    GameObject* root = rt.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* view = rt.CreateGameObject("Levels", root);
    RectTransform::Of(view)->FillParent();
    view->AddComponent<UiImage>()->color = Color(0.1f, 0.1f, 0.2f);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* list = rt.CreateGameObject("List", view);
    RectTransform* listRect = RectTransform::Of(list);
    listRect->anchorMin = {0, 0};
    listRect->anchorMax = {0, 1};
    listRect->pivot = {0, 0.5f};
    listRect->sizeDelta = {0, 0};
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {12, 12};
    grid->constraint = GridLayoutGroup::Constraint::FIXED_ROW_COUNT;
    grid->constraintCount = 5;
    grid->startAxis = GridLayoutGroup::Axis::VERTICAL;
    grid->fitWidth = true;
    scroll->content = listRect;
    for (int n = 1; n <= levels; ++n) {
        GameObject* item = rt.CreateGameObject("Level", list);
        RectTransform::Of(item);
        item->AddComponent<UiImage>()->SetRoundedRect(16);
        item->AddComponent<Button>()->Bind([] {});
        GameObject* number = rt.CreateGameObject("Number", item);
        RectTransform::Of(number)->FillParent();
        auto* label = number->AddComponent<Label>();
        label->text = std::to_string(n);
        label->fontSize = 40;
        label->bold = true;
    }
    auto* readout = rt.CreateGameObject("FPS")->AddComponent<FrameReadout>();
    readout->label = readout->GetGameObject()->AddComponent<ImmediateLabel>();
    readout->label->rect = {0, 0, 1080, 38};
    rt.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

void BM_LevelListFrame(benchmark::State& state) {
    Runtime rt;
    rt.screenWidth = 1080;
    rt.screenHeight = 1920;
    BuildList(rt, 120);
    DrawList list;
    long long frame = 0;
    auto step = [&] {
        // A finger held down on the list, swinging left and right.
        float x = 540 + 300 * std::sin(static_cast<float>(frame++) * 0.05f);
        rt.input.touches.assign(1, Touch{0, frame == 1 ? TouchPhase::BEGAN : TouchPhase::MOVED, {x, 960}});
        rt.input.pointerPosition = {x, 960};
        rt.Step(1.0f / 60);
        rt.BuildDrawList(list);
    };
    for (int i = 0; i < 240; ++i) step();  // warm up: lists and strings reach their size
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        step();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["draw_commands"] = static_cast<double>(list.Size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_LevelListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
