#pragma once
#include <cstdint>
#include <string>

#include "support/GameSceneHarness.h"

namespace zd {
class SurvivalBoard;
class SurvivalLevelManager;
}  // namespace zd

namespace zd::test {

// The game's survival scene, "Survival", as the game registers it, at 576 x 1024 (the survival
// save is a real file in the scratch folder, the preferences are in memory). Nothing is loaded
// until Load; the runtime lives on across scene loads, and Refind picks the scene's objects up
// again after one.
class SurvivalSceneHarness : public GameSceneHarness<SurvivalBoard> {
  public:
    explicit SurvivalSceneHarness(uint32_t seed = 1, IBackend* drawer = nullptr);

    SurvivalLevelManager* rules = nullptr;

    // Loads the scene by name and steps into it.
    void Load(const std::string& scene);
    void Refind();
    // Aims along `degrees` (counter-clockwise from straight up) with a finger three units out,
    // lifts it and steps until the shot is placed. False when no shot flew.
    bool FireAlong(float degrees);
    // A tap on a button of the display, which must be showing.
    void TapButton(const std::string& path);
    std::string SavePath() const;
};

}  // namespace zd::test
