/*
 * Forwards scene loading and the active scene's name to whatever runtime is current at the call.
 */
#include "platform/SceneManager.h"

#include "platform/Runtime.h"

namespace zd {

bool SceneManager::LoadScene(std::string_view name) {
    return Runtime::Current().LoadScene(name);
}
const std::string& SceneManager::ActiveSceneName() {
    return Runtime::Current().ActiveSceneName();
}

}  // namespace zd
