#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/PuzzleLayout.h"
#include "platform/IBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestRuntime.h"

namespace zd {
class GameObject;
class RecordingAudioDevice;
class RecordingSystemShell;
class Runtime;
}  // namespace zd

namespace zd::test {

class ScratchFolder;

struct SceneHarnessOptions {
    int width = 576;
    int height = 1024;
    uint32_t seed = 1;
    // Draws every frame in place of the headless backend (the screenshot tests hand it the
    // offscreen SDL backend).
    IBackend* drawer = nullptr;
    std::string dataDir;  // empty: a scratch folder of the harness's own
    // Adds or changes services before a scene loads.
    std::function<void(Runtime&)> services;
};

// The base of every scene harness: a headless runtime with the game's services on a data
// folder, a recording audio device, a recording system shell (addresses opened, the clipboard),
// the game's scenes registered as the game registers them, and scripted fingers, mouse and keys
// (the headless backend). A scene of the game is started by name and driven frame by frame.
class SceneHarness : public IBackend {
  public:
    explicit SceneHarness(const SceneHarnessOptions& options);
    ~SceneHarness() override;

    std::unique_ptr<ScratchFolder> folder;  // the data folder, unless the test gave one
    TestRuntime rt;
    HeadlessBackend input;
    IBackend* drawer = nullptr;
    std::shared_ptr<RecordingAudioDevice> audio;
    std::shared_ptr<RecordingSystemShell> shell;
    PuzzleLayout layout;

    // Loads the registered scene and steps `frames` frames into it.
    void Start(const std::string& scene, int frames = 1);
    void StepFrames(int frames) { rt.StepFrames(frames); }
    // Steps frames until `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // Steps frames until the game's music tracks, made on a thread of their own, are ready and
    // the one asked for plays.
    void WaitForMusic();
    // The scene the runtime is in after one more frame.
    std::string SceneAfterAFrame();

    // A finger tap at the centre of a control, as the player gives it (one window pixel per
    // canvas unit at 576 x 1024): two frames.
    void Tap(GameObject* control);
    // The text of the label on the scene object of this name or path; "?" when there is none.
    std::string Text(const std::string& nameOrPath) const;
    // The names of the clips played since the last call.
    std::vector<std::string> TakePlayed();

    void PollInput(InputState& state) override { input.PollInput(state); }
    void Draw(Runtime& runtime) override;

  private:
    size_t playedSeen = 0;
};

}  // namespace zd::test
