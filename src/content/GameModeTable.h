#pragma once

namespace zd {
class GameModes;
class Runtime;
}  // namespace zd

namespace zd::content {

// The game modes, one line each in GameModeTable.cpp: the mode's scene, its start call and the
// parts its scene is built from (board, cannon, rules, settings, display).
//
// Registers each mode's scene with the runtime and the mode with the runtime's GameModes.
void RegisterGameModes(Runtime& runtime);
// Only the modes, for the command line before the game has a runtime.
void ListGameModes(GameModes& modes);

}  // namespace zd::content
