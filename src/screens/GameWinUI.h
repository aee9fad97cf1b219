#pragma once
#include "platform/Component.h"

namespace zd {

// The win overlay. For now only what the board reaches through the display: showing it. Its
// clips, buttons and the puzzle and survival variants come with the in-game screens.
class GameWinUI : public Component {
  public:
    GameObject* ui = nullptr;  // the overlay's panel, shown and hidden as a whole

    void ShowGameWinUI();
};

}  // namespace zd
