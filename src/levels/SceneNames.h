#pragma once
#include <string>
#include <string_view>

namespace zd {

// The names of the game's five scenes, as the level catalogue's template sets them. Loading a
// scene replaces the current one; the puzzle and survival scenes are the game scenes, which get
// the game music and an intro once they have loaded (compared exactly, case included).
struct SceneNames {
    std::string mainMenuSceneName = "MainMenu";
    std::string levelSelectionSceneName = "LevelSelection";
    std::string survivalSceneName = "Survival";
    std::string levelBasedSceneName = "LevelBased";
    std::string levelEditorSceneName = "LevelEditor";

    bool IsGameScene(std::string_view scene) const {
        return scene == survivalSceneName || scene == levelBasedSceneName;
    }
};

}  // namespace zd
