#pragma once
#include <string>
#include <string_view>

namespace zd {

class GameModes;

// The names of the game's five scenes, as the level catalogue's template sets them. Loading a
// scene replaces the current one; the scenes of the registered game modes (the puzzle and
// survival scenes) are the game scenes, which get the game music and an intro once they have
// loaded (compared exactly, case included).
struct SceneNames {
    std::string mainMenuSceneName = "MainMenu";
    std::string levelSelectionSceneName = "LevelSelection";
    std::string survivalSceneName = "Survival";
    std::string levelBasedSceneName = "LevelBased";
    std::string levelEditorSceneName = "LevelEditor";

    // False for every scene while no mode is registered.
    bool IsGameScene(std::string_view scene, const GameModes* modes) const;
};

}  // namespace zd
