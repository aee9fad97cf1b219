#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zd {
class Runtime;
}

namespace zd::content {

// Registers every scene the player can reach with the runtime.
void RegisterScenes(Runtime& runtime);
// Registers the developer scenes (the demo and the display previews), only when asked for:
// they are not part of the game a player gets.
void RegisterDevScenes(Runtime& runtime);
bool IsDevScene(std::string_view name);
// The developer scenes' names, in the order they are registered.
std::vector<std::string> DevSceneNames();
// The scene to start in: "MainMenu" when it exists, otherwise the first registered.
std::string DefaultScene(const Runtime& runtime);

}  // namespace zd::content
