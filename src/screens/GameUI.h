#pragma once
#include <functional>

#include "screens/GameUIBase.h"

namespace zd {

class BubbleShooterBase;

// The puzzle scene's heads-up display.
class GameUI : public GameUIBase {
  public:
    BubbleShooterBase* bubbleShooterBase = nullptr;

    // Binds the pause overlay's restart button (it resumes the game before `restartBtnAction`).
    void SetPauseUI(std::function<void()> restartBtnAction);

  protected:
    BubbleShooterBoard* PausedBoard() const override;
    // To the level list, as the end overlays' Levels button.
    void LeaveEndedGame() override;
};

}  // namespace zd
