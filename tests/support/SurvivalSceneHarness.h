#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/data/PuzzleLayout.h"
#include "grid/LevelGrid.h"
#include "platform/IBackend.h"
#include "platform/Vector2.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestRuntime.h"

namespace zd {
class GameObject;
class RecordingAudioDevice;
class SBubbleShooterBase;
class SurvivalLevelManager;
}  // namespace zd

namespace zd::test {

class ScratchFolder;

// The game's survival scene, "Survival", as the game registers it, on a headless runtime: the
// game's services on a scratch data folder (so the survival save is a real file there, the
// preferences in memory), a recording audio device and scripted fingers. The runtime lives on
// across scene loads; Refind picks the scene's objects up again after one.
class SurvivalSceneHarness : public IBackend {
  public:
    explicit SurvivalSceneHarness(uint32_t seed = 1, IBackend* drawer = nullptr);
    ~SurvivalSceneHarness() override;

    std::unique_ptr<ScratchFolder> folder;
    TestRuntime rt;
    HeadlessBackend input;
    IBackend* drawer = nullptr;
    std::shared_ptr<RecordingAudioDevice> audio;
    PuzzleLayout layout;
    SBubbleShooterBase* board = nullptr;
    SurvivalLevelManager* rules = nullptr;
    GameObject* cannon = nullptr;

    // Loads the scene by name and steps into it.
    void Load(const std::string& scene);
    void Refind();
    bool WaitUntilReady(int maxFrames = 600);
    // Rows of one code per cell ("." empty, "RYGBPC" colours), top first; missing rows empty.
    LevelGrid Grid(std::initializer_list<const char*> rows) const;
    void Play(const LevelGrid& grid);
    void LoadShot(int type);
    // Aims along `degrees` (counter-clockwise from straight up) with a finger three units out,
    // lifts it and steps until the shot is placed. False when no shot flew.
    bool FireAlong(float degrees);
    // A finger tap on a button of the display (one window pixel per canvas unit at 576 x 1024).
    void TapButton(const std::string& path);
    // The text of the label on the scene object of this name or path; "?" when there is none.
    std::string Text(const std::string& nameOrPath) const;
    std::string SavePath() const;
    void StepFrames(int frames) { rt.StepFrames(frames); }

    void PollInput(InputState& state) override { input.PollInput(state); }
    void Draw(Runtime& runtime) override;
};

}  // namespace zd::test
