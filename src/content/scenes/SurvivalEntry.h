#pragma once
#include "platform/Vector2.h"

namespace zd {

class GameObject;

// The way into survival from the title screen until the full menus exist: a SURVIVAL button with
// the saved best score under it ("Score", written by InitScore), and the continue prompt that
// the button opens when a game was left to be continued (CONTINUE keeps its board and score,
// NEW GAME clears it). Both choices are written into the survival save before the scene starts.
class SurvivalEntry {
  public:
    static void Build(GameObject* canvas, Vector2 centre);
};

}  // namespace zd
