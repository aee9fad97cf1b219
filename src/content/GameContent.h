#pragma once
#include <string>

namespace zd {
class Runtime;
}

namespace zd::content {

// Registers every scene of the game (and the test scenes) with the runtime.
void RegisterScenes(Runtime& runtime);
// The scene to start in: "MainMenu" when it exists, otherwise the first registered.
std::string DefaultScene(const Runtime& runtime);

}  // namespace zd::content
