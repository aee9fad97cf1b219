/*
 * Sets up a runtime with recording devices in place of real sound and system services, and steps
 * it by hand. The harness is itself the runtime's backend: polling goes to the scripted input,
 * while drawing goes to the given drawer or, without one, to the same input object. Tests load a
 * scene with Start, script input, step frames and then read labels or recorded clips.
 */
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "content/GameContent.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/RecordingSystemShell.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/MusicWarmup.h"
#include "support/ScratchFolder.h"

namespace zd::test {

SceneHarness::SceneHarness(const SceneHarnessOptions& options) : drawer(options.drawer) {
    Random::Seed(options.seed);
    rt.screenWidth = options.width;
    rt.screenHeight = options.height;
    layout = PuzzleLayout::For(options.width, options.height);
    StandardServices::Options services;
    if (options.dataDir.empty()) {
        folder = std::make_unique<ScratchFolder>();
        services.dataDir = folder->Path();
    } else {
        services.dataDir = options.dataDir;
    }
    services.memoryStore = true;
    StandardServices::Install(rt, services);
    audio = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(audio);
    shell = std::make_shared<RecordingSystemShell>();
    rt.SetService<ISystemShell>(shell);
    // Runs after the defaults and recorders are installed, so a test can replace them, and before
    // any scene is registered.
    if (options.services) options.services(rt);
    rt.SetBackend(this);
    SceneRenderer::Install(rt);
    content::RegisterScenes(rt);
}

SceneHarness::~SceneHarness() {
    // The runtime is a member and outlives this body, so it must let go of the backend pointer to
    // this object first.
    rt.SetBackend(nullptr);
}

void SceneHarness::Start(const std::string& scene, int frames) {
    rt.LoadScene(scene);
    rt.StepFrames(frames);
}

void SceneHarness::StepSeconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under 6 for 0.1
    // seconds still gives 6.
    rt.StepFrames(static_cast<int>(seconds / TestRuntime::kFrame + 0.5f));
}

void SceneHarness::WaitForMusic() {
    // Stepped frames take no real time of their own, so the sleep gives the music thread time to
    // work; 600 rounds allow at least six seconds.
    for (int i = 0; i < 600 && !MusicWarmup::Ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        rt.StepFrames(1);
    }
    ASSERT_TRUE(MusicWarmup::Ready());
    rt.StepFrames(2);
}

std::string SceneHarness::SceneAfterAFrame() {
    rt.Step(TestRuntime::kFrame);
    return rt.ActiveSceneName();
}

void SceneHarness::Tap(GameObject* control) {
    ASSERT_NE(control, nullptr);
    const Rect r = RectTransform::Of(control)->CanvasRect();
    input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    rt.StepFrames(2);
}

std::string SceneHarness::Text(const std::string& nameOrPath) const {
    const GameObject* o = rt.Find(nameOrPath);
    const Label* label = o ? o->GetComponent<Label>() : nullptr;
    return label ? label->text : "?";
}

std::vector<std::string> SceneHarness::TakePlayed() {
    const std::vector<std::string> all = audio->Played();
    // Skips what earlier calls returned: with 3 seen and 5 recorded, the last two come back. The
    // min keeps the start inside the list should it ever be shorter than the count.
    std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(playedSeen, all.size())),
                                   all.end());
    playedSeen = all.size();
    return fresh;
}

void SceneHarness::Draw(Runtime& runtime) {
    if (drawer)
        drawer->Draw(runtime);
    else
        input.Draw(runtime);
}

}  // namespace zd::test
