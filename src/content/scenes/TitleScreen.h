#pragma once

namespace zd {

class Runtime;

// The start screen until the full menus exist: the game's name over the play field's
// backdrop and one button that plays the last level the player has unlocked.
class TitleScreen {
  public:
    static void Build(Runtime& runtime);
};

}  // namespace zd
