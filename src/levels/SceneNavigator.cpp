#include "levels/SceneNavigator.h"

#include <string>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

bool SceneNavigator::Go(Runtime& runtime, std::string_view scene) {
    if (runtime.HasScene(scene)) return runtime.LoadScene(scene);
    Log::Error("SceneNavigator: the game has no scene '" + std::string(scene) + "'; staying where we are.");
    return false;
}

}  // namespace zd
