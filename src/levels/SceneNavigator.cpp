#include "levels/SceneNavigator.h"

#include <string>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

bool SceneNavigator::Go(Runtime& runtime, std::string_view scene) {
    if (runtime.HasScene(scene)) return runtime.LoadScene(scene);
    WiringError("Scene '" + std::string(scene) +
                "' couldn't be loaded: the game has no such scene; staying where we are.");
    return false;
}

}  // namespace zd
