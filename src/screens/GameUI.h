#pragma once
#include <functional>

#include "screens/GameUIBase.h"

namespace zd {

class PuzzleBoard;
class Label;

// The puzzle scene's heads-up display: the score and the number of the level being played.
class GameUI : public GameUIBase {
  public:
    PuzzleBoard* bubbleShooterBase = nullptr;
    Label* levelTxt = nullptr;

    // Binds the pause overlay's restart button (it resumes the game before `restartBtnAction`).
    void SetPauseUI(std::function<void()> restartBtnAction) override;
    void ShowLevelNumber(int level) override;

  protected:
    BubbleShooterBoard* PausedBoard() const override;
    // To the level list, as the end overlays' Levels button.
    void LeaveEndedGame() override;
};

}  // namespace zd
