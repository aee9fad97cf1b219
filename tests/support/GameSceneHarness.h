#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/data/PuzzleLayout.h"
#include "grid/LevelGrid.h"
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

// What the harnesses of the two game scenes share: a headless runtime with the game's services
// on a scratch data folder, a recording audio device, a recording system shell (addresses
// opened, the clipboard), the game's scenes registered, and scripted fingers (the headless
// backend). Drawing goes to the headless backend too unless `drawer` is given, which then draws
// every frame (the screenshot tests hand it the offscreen SDL backend). `services` may add or
// change services before a scene loads. Board is the scene's board class.
template <class Board>
class GameSceneHarness : public IBackend {
  public:
    ~GameSceneHarness() override;

    std::unique_ptr<ScratchFolder> folder;
    TestRuntime rt;
    HeadlessBackend input;
    IBackend* drawer = nullptr;
    std::shared_ptr<RecordingAudioDevice> audio;
    std::shared_ptr<RecordingSystemShell> shell;
    PuzzleLayout layout;
    Board* board = nullptr;
    GameObject* cannon = nullptr;

    // Steps until the board takes a shot (false if it never does within `maxFrames`).
    bool WaitUntilReady(int maxFrames = 600);
    // Replaces the level with `grid` (through the board, as the rules do) and waits for it.
    void Play(const LevelGrid& grid);
    // Rows of one code per cell ("." empty, "RYGBPC" colours), top first; missing rows empty.
    LevelGrid Grid(std::initializer_list<const char*> rows) const;
    std::vector<std::string> Picture() const;  // the board in the same notation
    int Type(int i, int j) const;
    void LoadShot(int type);  // the colour the cannon holds
    void StepFrames(int frames) { rt.StepFrames(frames); }

    void PollInput(InputState& state) override { input.PollInput(state); }
    void Draw(Runtime& runtime) override;

  protected:
    GameSceneHarness(int width, int height, uint32_t seed, IBackend* drawer,
                     const std::function<void(Runtime&)>& services);
};

}  // namespace zd::test
