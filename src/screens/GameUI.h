#pragma once
#include <functional>
#include <string_view>

#include "platform/Component.h"

namespace zd {

class BubbleShooterBase;
class GameOverUI;
class GameWinUI;
class Label;

// The puzzle scene's heads-up display: score text and the overlays the board shows at the end
// of a game. This is the part the board talks to; the pause overlay and the pause button come
// with the in-game screens.
class GameUI : public Component {
  public:
    BubbleShooterBase* bubbleShooterBase = nullptr;
    Label* scoreTxt = nullptr;
    GameWinUI* gameWinUI = nullptr;
    GameOverUI* gameOverUI = nullptr;
    std::function<void()> pauseRestartAction;  // the pause overlay's restart button

    void SetScoreTxt(std::string_view txt);
    void SetPauseUI(std::function<void()> restartBtnAction) {
        pauseRestartAction = std::move(restartBtnAction);
    }
    void SetGameWinUI(GameWinUI* ui) { gameWinUI = ui; }
    void SetGameOverUI(GameOverUI* ui) { gameOverUI = ui; }
    // Nothing happens when no overlay has been stored.
    void ShowGameWinUI();
    void ShowGameOverUI();
};

}  // namespace zd
