#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "support/GameSceneHarness.h"

namespace zd {
class AimController;
class BubbleShooterBase;
class PlayerController;
}  // namespace zd

namespace zd::test {

// The game's puzzle scene, "LevelBased", as the game registers it, on the shared headless game
// scene harness, loaded and stepped into once made.
class PuzzleSceneHarness : public GameSceneHarness<BubbleShooterBase> {
  public:
    explicit PuzzleSceneHarness(int width = 576, int height = 1024, uint32_t seed = 1,
                                IBackend* drawer = nullptr,
                                const std::function<void(Runtime&)>& services = nullptr);

    PlayerController* controller = nullptr;
    AimController* aim = nullptr;
    std::vector<std::string> journal;  // the board's events as they were raised

    // Window pixels (origin bottom-left) of a world point.
    Vector2 Screen(Vector2 world) const { return layout.ToScreen(world); }
    // A finger held on a world point for `frames` frames; it stays down.
    void Press(Vector2 world, int frames = 3);
    void Release(Vector2 world);
    // Aims at `world` (the cannon turns towards it), lifts the finger, and steps until the shot
    // has been snapped. False when no shot flew.
    bool FireAt(Vector2 world);
};

}  // namespace zd::test
