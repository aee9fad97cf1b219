/*
 * Decides whether a scene is a game scene by asking the registered modes whether one is played in
 * it.
 */
#include "levels/SceneNames.h"

#include "levels/GameModes.h"

namespace zd {

bool SceneNames::IsGameScene(std::string_view scene, const GameModes* modes) const {
    return modes && modes->ForScene(scene, *this);
}

}  // namespace zd
