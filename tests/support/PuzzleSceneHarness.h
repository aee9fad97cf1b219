#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/PuzzleHudContent.h"
#include "platform/Vector2.h"
#include "support/GameSceneHarness.h"

namespace zd {
class AimController;
class PuzzleBoard;
class Button;
class LevelManager;
class PlayerController;
}  // namespace zd

namespace zd::test {

// The game's puzzle scene, "LevelBased", as the game registers it, started once made (a direct
// start: level 1).
class PuzzleSceneHarness : public GameSceneHarness<PuzzleBoard> {
  public:
    explicit PuzzleSceneHarness(int width = 576, int height = 1024, uint32_t seed = 1,
                                IBackend* drawer = nullptr,
                                const std::function<void(Runtime&)>& services = nullptr);

    PlayerController* controller = nullptr;
    AimController* aim = nullptr;
    LevelManager* rules = nullptr;
    PuzzleHud hud;                     // the scene's display, as found in it
    std::vector<std::string> journal;  // the board's moves and ends as they were raised
    std::vector<std::string> pauses;   // its "GamePaused(true)" and "GamePaused(false)"

    // Starts the scene again on this level of the catalogue, as the level list does.
    void StartLevel(int level);
    // Picks the scene's objects up (again, after a scene load) and follows the new board.
    void Refind();

    // Window pixels (origin bottom-left) of a world point.
    Vector2 Screen(Vector2 world) const { return layout.ToScreen(world); }
    // A finger held on a world point for `frames` frames; it stays down.
    void Press(Vector2 world, int frames = 3);
    void Release(Vector2 world);
    // Aims at `world` (the cannon turns towards it), lifts the finger, and steps until the shot
    // has been snapped. False when no shot flew.
    bool FireAt(Vector2 world);

    // A button of the display by its path under the display's root ("TopBar/PauseBtn",
    // "PauseUI/UI/Window/ResumeBtn").
    Button* ButtonAt(std::string_view path) const;
    using SceneHarness::Tap;
    void Tap(std::string_view path);
    // Whether the background music was last paused (rather than resumed, played or stopped).
    bool MusicPaused() const;
};

}  // namespace zd::test
