#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "levels/SceneNames.h"

namespace zd {

class LevelLoader;
class Runtime;

// A game mode as the catalogue, the bot and the command line know it. The content's mode table
// registers one for each mode when it registers the scenes; nothing below the content names a
// mode but through these.
struct GameMode {
    // The scene the mode is played in, as registered and as --scene names it.
    std::string scene;
    // The catalogue's scene name for the mode, when its template has one: a changed template
    // value moves the mode to that scene.
    std::string SceneNames::*sceneName = nullptr;
    // The catalogue's call that starts a new game of the mode, as its replay buttons do (the same
    // puzzle level again); without one, LevelLoader::StartMode loads the mode's scene.
    bool (LevelLoader::*start)() = nullptr;
    // Plays the catalogue's numbered levels: the mode --level starts.
    bool playsLevels = false;

    const std::string& SceneName(const SceneNames& names) const {
        return sceneName ? names.*sceneName : scene;
    }
};

// The runtime's game modes, in registration order.
class GameModes {
  public:
    // The runtime's list, made empty at the first call.
    static GameModes& Of(Runtime& runtime);
    // The runtime's list; nothing before a mode was registered.
    static const GameModes* Find(const Runtime& runtime);

    // Adds a mode, or replaces the one of the same scene.
    void Register(GameMode mode);
    const std::vector<GameMode>& All() const { return modes; }
    // The mode played in `scene` under these scene names (compared exactly, case included).
    const GameMode* ForScene(std::string_view scene, const SceneNames& names) const;
    // The mode that plays the catalogue's levels; nothing when none does.
    const GameMode* LevelsMode() const;
    // The modes' scenes for a message: "A", "A or B", "A, B or C".
    std::string SceneList(const SceneNames& names) const;

  private:
    std::vector<GameMode> modes;
};

}  // namespace zd
