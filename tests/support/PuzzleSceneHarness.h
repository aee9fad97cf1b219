#pragma once
#include <cstdint>
#include <functional>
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
class AimController;
class BubbleShooterBase;
class GameObject;
class PlayerController;
class RecordingAudioDevice;
class RecordingSystemShell;
class Runtime;
}  // namespace zd

namespace zd::test {

class ScratchFolder;

// The game's puzzle scene, "LevelBased", as the game registers it, on a headless runtime: the
// game's services on a scratch data folder, a recording audio device, and scripted fingers (the
// headless backend). Drawing goes to the headless backend too unless `drawer` is given, which
// then draws every frame (the screenshot tests hand it the offscreen SDL backend). `services`
// may add or change services (an ad network, stored preferences) before the scene loads.
class PuzzleSceneHarness : public IBackend {
  public:
    explicit PuzzleSceneHarness(int width = 576, int height = 1024, uint32_t seed = 1,
                                IBackend* drawer = nullptr, std::function<void(Runtime&)> services = nullptr);
    ~PuzzleSceneHarness() override;

    std::unique_ptr<ScratchFolder> folder;
    TestRuntime rt;
    HeadlessBackend input;
    IBackend* drawer = nullptr;
    std::shared_ptr<RecordingAudioDevice> audio;
    std::shared_ptr<RecordingSystemShell> shell;  // addresses opened, the clipboard
    PuzzleLayout layout;
    BubbleShooterBase* board = nullptr;
    GameObject* cannon = nullptr;
    PlayerController* controller = nullptr;
    AimController* aim = nullptr;
    std::vector<std::string> journal;  // the board's events as they were raised

    // Steps until the board takes a shot (false if it never does within `maxFrames`).
    bool WaitUntilReady(int maxFrames = 600);
    // Replaces the level with `grid` (through the board, as the rules do) and waits for it.
    void Play(const LevelGrid& grid);
    // Rows of one code per cell ("." empty, "RYGBPC" colours), top first; missing rows empty.
    LevelGrid Grid(std::initializer_list<const char*> rows) const;
    std::vector<std::string> Picture() const;  // the board in the same notation
    int Type(int i, int j) const;
    void LoadShot(int type);  // the colour the cannon holds

    // Window pixels (origin bottom-left) of a world point.
    Vector2 Screen(Vector2 world) const { return layout.ToScreen(world); }
    // A finger held on a world point for `frames` frames; it stays down.
    void Press(Vector2 world, int frames = 3);
    void Release(Vector2 world);
    // Aims at `world` (the cannon turns towards it), lifts the finger, and steps until the shot
    // has been snapped. False when no shot flew.
    bool FireAt(Vector2 world);
    void StepFrames(int frames) { rt.StepFrames(frames); }

    void PollInput(InputState& state) override { input.PollInput(state); }
    void Draw(Runtime& runtime) override;
};

}  // namespace zd::test
