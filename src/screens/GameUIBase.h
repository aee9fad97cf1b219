#pragma once
#include <functional>
#include <string_view>

#include "platform/Component.h"

namespace zd {

class BubbleShooterBoard;
class GameOverUI;
class GameWinUI;
class Label;
class PauseUI;

// The heads-up display of a game scene (GameUI for the puzzle board): the score label, the
// pause button with its overlay, and the win and game-over overlays the mode rules store here
// at the end of a game for the board to show. A variant adds only its board and how the pause
// overlay's restart is bound.
class GameUIBase : public Component {
  public:
    Label* scoreTxt = nullptr;
    PauseUI* pauseUI = nullptr;
    // Empty until the mode rules store an overlay at the end of a game.
    GameWinUI* gameWinUI = nullptr;
    GameOverUI* gameOverUI = nullptr;

    void SetScoreTxt(std::string_view txt);
    void SetGameWinUI(GameWinUI* ui) { gameWinUI = ui; }
    void SetGameOverUI(GameOverUI* ui) { gameOverUI = ui; }
    // Nothing happens when no overlay has been stored.
    void ShowGameWinUI();
    void ShowGameOverUI();

    // Shows the pause overlay, which pauses the board with its music; the overlay resumes
    // both when it is left.
    void PauseBtn_OnClick();

  protected:
    // A game controller's Start pauses a game in play and resumes it from the pause overlay.
    void Update() override;
    // The board paused and resumed by the pause button.
    virtual BubbleShooterBoard* PausedBoard() const = 0;
};

}  // namespace zd
