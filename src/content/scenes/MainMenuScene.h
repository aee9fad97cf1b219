#pragma once

namespace zd {

class Runtime;

// The game's start scene, "MainMenu". It holds the scene's Loader and the shared survival save
// object, so the first start of the game creates the long-lived managers and the save file.
void BuildMainMenuScene(Runtime& runtime);

}  // namespace zd
