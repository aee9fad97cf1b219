#pragma once
#include <functional>

#include "screens/GameUIBase.h"

namespace zd {

class GameOverUISurvival;
class Label;
class SurvivalBoard;

// The survival scene's heads-up display: the score, the best score, each removal's floating
// gain under the display's own object, and an ended game's two numbers on the game-over
// overlay. Its pause overlay's restart also clears the survival save, so that the game it
// restarts cannot be continued afterwards.
class SGameUI : public GameUIBase {
  public:
    SurvivalBoard* bubbleShooterBase = nullptr;
    Label* bestScoreTxt = nullptr;
    // The game-over overlay that shows an ended game's numbers, whether or not it was stored.
    GameOverUISurvival* finalScoresUI = nullptr;

    void SetPauseUI(std::function<void()> restartBtnAction) override;
    void ShowBestScore(int bestScore) override;
    void ShowGain(GameObject& text, int gain, Vector3 where) override;
    void ShowFinalScores(int score, int bestScore) override;

  protected:
    BubbleShooterBoard* PausedBoard() const override;
};

}  // namespace zd
