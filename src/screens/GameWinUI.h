#pragma once
#include <functional>

#include "screens/OverlayUI.h"

namespace zd {

class Button;

// The win overlay. Shown once when the board is cleared and left up until one of its buttons
// leaves or reloads the scene. The puzzle scene uses the variant GameWinUILevel.
class GameWinUI : public OverlayUI {
  public:
    Button* restartBtn = nullptr;

    void ShowGameWinUI();
    // Named like the game-over overlay's hide.
    void HideGameOverUI();
    // Makes `action` the restart button's only listener.
    void SetRestartBtnAction(std::function<void()> action);

    void HomeBtn_OnClick();
};

}  // namespace zd
