/*
 * Keeps one table that ties each game mode to the builder of its scene. Registering with a runtime
 * walks the table and hands the scene to the runtime and the mode to that runtime's GameModes,
 * while listing hands over the modes alone. Both read the same lines, so the modes come in the
 * same order either way.
 */
#include "content/GameModeTable.h"

#include <vector>

#include "board/PuzzleBoard.h"
#include "board/SurvivalBoard.h"
#include "content/scenes/GameModeScene.h"
#include "content/scenes/LevelBasedScene.h"
#include "content/scenes/PuzzleHudContent.h"
#include "content/scenes/SurvivalHudContent.h"
#include "content/scenes/SurvivalScene.h"
#include "content/scenes/SurvivalTemplates.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "levels/GameModes.h"
#include "levels/LevelLoader.h"
#include "modes/LevelManager.h"
#include "modes/SurvivalLevelManager.h"
#include "platform/Runtime.h"
#include "shell/PuzzleModeSettings.h"
#include "shell/SurvivalModeSettings.h"

namespace zd::content {
namespace {

struct ModeLine {
    GameMode mode;
    SceneBuilder build;
};

constexpr bool kPlaysLevels = true;

// A mode played in the scene its Parts build.
template <class Parts>
ModeLine Mode(const char* scene, std::string SceneNames::*sceneName, bool (LevelLoader::*start)(),
              bool playsLevels = false) {
    // Parts is used only to pick the builder's instantiation. The scene name field and the start
    // call are kept as member pointers, so no SceneNames or LevelLoader object is needed here.
    return {GameMode{scene, sceneName, start, playsLevels}, BuildGameModeScene<Parts>};
}

// In registration order, which is also the order the command line names them in.
const std::vector<ModeLine>& Lines() {
    // Built on the first call and shared afterwards. The survival line leaves out the last
    // argument, so its playsLevels is false.
    static const std::vector<ModeLine> modes = {
        Mode<LevelBasedScene::Parts>(LevelBasedScene::kName, &SceneNames::levelBasedSceneName,
                                     &LevelLoader::RestartLevel, kPlaysLevels),
        Mode<SurvivalScene::Parts>(SurvivalScene::kName, &SceneNames::survivalSceneName,
                                   &LevelLoader::StartSurvivalGame),
    };
    return modes;
}

}  // namespace

void RegisterGameModes(Runtime& runtime) {
    GameModes& modes = GameModes::Of(runtime);
    for (const ModeLine& line : Lines()) {
        runtime.RegisterScene(line.mode.scene, line.build);
        modes.Register(line.mode);
    }
}

void ListGameModes(GameModes& modes) {
    // The builders stay unused, so no scene gets registered.
    for (const ModeLine& line : Lines()) modes.Register(line.mode);
}

}  // namespace zd::content
