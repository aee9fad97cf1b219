#pragma once
#include <string_view>

namespace zd {

class Runtime;

// The one way the game changes scenes: the catalogue's navigation, and through it every button
// and rule that leaves a scene, asks here. A request takes effect at the start of the next
// frame. A name the game has no scene for is logged and refused, and the answer is false, so
// that the caller can leave everything as it was (the level to start, the paused game).
class SceneNavigator {
  public:
    static bool Go(Runtime& runtime, std::string_view scene);
    // A new game of the registered mode played in `scene` (GameModes), through the level
    // catalogue's start of that mode: the same level again, a new survival game. A scene no mode
    // is played in, or a game without its catalogue, is logged and refused.
    static bool StartGame(Runtime& runtime, std::string_view scene);
};

}  // namespace zd
