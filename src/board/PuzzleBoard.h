#pragma once

#include "board/BubbleShooterBoard.h"

namespace zd {

// The board of the puzzle scene and of the level editor. Adds the swap of the two loaded
// colours, shows the level number when created, and reports to the puzzle display.
class PuzzleBoard : public BubbleShooterBoard {
  public:
    // Swaps the player bubble and the next bubble when both hold a colour (during a flight
    // too); otherwise (half-way into a reload, after the game's last move) only the button
    // sound plays.
    void AExchange();

  protected:
    void OnBoardCreated() override;
    void ShowGameOverAd() override;
    void ShowGameWinAd() override;

  private:
    Coroutine StartAExchange();
};

// The name the puzzle scene's parts know it by.
using BubbleShooterBase = PuzzleBoard;

}  // namespace zd
