#pragma once
#include <functional>

#include "screens/GameUIBase.h"

namespace zd {

class SBubbleShooterBase;

// The survival scene's heads-up display. Its pause overlay's restart also clears the survival
// save, so that the game it restarts cannot be continued afterwards.
class SGameUI : public GameUIBase {
  public:
    SBubbleShooterBase* bubbleShooterBase = nullptr;

    void SetPauseUI(std::function<void()> restartBtnAction);

  protected:
    BubbleShooterBoard* PausedBoard() const override;
};

}  // namespace zd
