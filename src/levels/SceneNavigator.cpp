/*
 * Checks that a scene exists before asking the runtime to load it, and starts a new game by
 * finding the mode that belongs to a scene. StartGame does not load anything itself: it hands the
 * mode to the catalogue's StartMode, whose scene requests come back through Go.
 */
#include "levels/SceneNavigator.h"

#include <string>

#include "levels/GameModes.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

bool SceneNavigator::Go(Runtime& runtime, std::string_view scene) {
    // A known scene can still be refused by the runtime; that answer is passed on, so true means
    // the request was accepted.
    if (runtime.HasScene(scene)) return runtime.LoadScene(scene);
    WiringError("Scene '" + std::string(scene) +
                "' couldn't be loaded: the game has no such scene; staying where we are.");
    return false;
}

bool SceneNavigator::StartGame(Runtime& runtime, std::string_view scene) {
    LevelLoader* levels = LevelLoader::Instance();
    const GameModes* modes = GameModes::Find(runtime);
    // The catalogue is passed as the table of scene names, so without it no mode can be looked up.
    const GameMode* mode = levels && modes ? modes->ForScene(scene, *levels) : nullptr;
    if (!mode) {
        Log::Error("No game could be started in scene '" + std::string(scene) +
                   "': " + (levels ? "no game mode is played there." : "the game has no level catalogue."));
        return false;
    }
    return levels->StartMode(*mode);
}

}  // namespace zd
