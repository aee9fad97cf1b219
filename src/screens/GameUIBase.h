#pragma once
#include <functional>
#include <string_view>

#include "board/BoardDisplay.h"
#include "platform/Component.h"

namespace zd {

class BubbleShooterBoard;
class GameOverUI;
class GameWinUI;
class Label;
class PauseUI;

// The heads-up display of a game scene (GameUI for the puzzle board): the score label, the
// pause button with its overlay, and the win and game-over overlays the mode rules store here
// at the end of a game for the board to show. A variant adds its board, how the pause
// overlay's restart is bound, and what else of its board's it shows.
class GameUIBase : public Component, public BoardDisplay {
  public:
    Label* scoreTxt = nullptr;
    PauseUI* pauseUI = nullptr;
    // Empty until the mode rules store an overlay at the end of a game.
    GameWinUI* gameWinUI = nullptr;
    GameOverUI* gameOverUI = nullptr;

    void SetScoreTxt(std::string_view txt);
    // As a plain decimal integer.
    void ShowScore(int score) override;
    void SetGameWinUI(GameWinUI* ui) override { gameWinUI = ui; }
    void SetGameOverUI(GameOverUI* ui) override { gameOverUI = ui; }
    // Nothing happens when no overlay has been stored.
    void ShowGameWinUI() override;
    void ShowGameOverUI() override;

    // Shows the pause overlay, which pauses the board with its music; the overlay resumes
    // both when it is left.
    void PauseBtn_OnClick();
    // The back key (Escape on desktop): in a running game it is the pause button, on the pause
    // overlay its Resume button, and on a shown win or game-over overlay the way out of the
    // ended game. A popup over the game takes the key first; a pause overlay on its way out
    // ignores it.
    void Back();

    // The number a display label shows; 0 for anything that is not a plain decimal integer.
    static int ShownNumber(std::string_view text);

  protected:
    // The back key pauses a game in play, resumes it from the pause overlay and leaves an ended
    // game; a game controller's Start pauses and resumes too.
    void Update() override;
    // The way out of an ended game by the back key: the main menu.
    virtual void LeaveEndedGame();
    // The board paused and resumed by the pause button.
    virtual BubbleShooterBoard* PausedBoard() const = 0;
};

}  // namespace zd
