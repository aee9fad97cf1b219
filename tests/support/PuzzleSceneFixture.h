#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/PuzzleHudContent.h"
#include "support/BoardFixture.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInput.h"

namespace zd {
class Button;
class LevelManager;
class RecordingSystemShell;
}  // namespace zd

namespace zd::test {

struct PuzzleSceneOptions {
    int shiftBubblesAfter = 5;
    bool withRules = true;  // a LevelManager on the board
    int levelToStart = 3;
    // Catalogue lines, one level each, in the fixture's grid notation (BoardFixture::Grid).
    std::vector<std::vector<std::string_view>> levels = {{"0 0 1"}, {"1 1 0"}, {"0 1 . 2"}, {"2 2 3"}};
};

// The puzzle scene as the game builds it, around the board fixture: the real display and
// overlays (PuzzleHudContent) made before the board, the interface input dispatcher, the game
// settings, preferences in memory, a level catalogue on disk and the puzzle rules. The scenes
// the overlays lead to are the game's own.
class PuzzleSceneFixture {
  public:
    explicit PuzzleSceneFixture(PuzzleSceneOptions options = {});
    ~PuzzleSceneFixture();

    PuzzleSceneOptions options;
    ScratchFolder folder;
    std::shared_ptr<RecordingSystemShell> shell;
    PuzzleHud hud;
    LevelManager* rules = nullptr;
    BoardFixture f;
    ScriptedInput input{f.rt};

    // A button of the display by its path under the display's root ("TopBar/PauseBtn",
    // "PauseUI/UI/Window/ResumeBtn").
    Button* ButtonAt(std::string_view path) const;
    // A finger tap at the button's centre, as the player gives it: two frames.
    void Tap(const Button* button);
    void Tap(std::string_view path) { Tap(ButtonAt(path)); }
    // Steps real-time frames until `seconds` have passed.
    void StepSeconds(float seconds) { f.StepSeconds(seconds); }
    // The scene the runtime is in after one more frame.
    std::string SceneAfterAFrame();
    // Whether the background music was last paused (rather than resumed, played or stopped).
    bool MusicPaused() const;
    // The names of the clips played since the last call.
    std::vector<std::string> TakePlayed();

    // A catalogue line for a level of rowCount x columns, from rows in the grid notation.
    static std::string CatalogueLine(const std::vector<std::string_view>& rows, int rowCount, int columns);

  private:
    BoardSceneHooks MakeHooks();
    size_t playedSeen = 0;
};

}  // namespace zd::test
