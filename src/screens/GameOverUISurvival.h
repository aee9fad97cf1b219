#pragma once
#include "screens/GameOverUI.h"

namespace zd {

class Label;

// The survival scene's game-over overlay: this game's score and the best score, as plain
// numbers ("yourValue", "BestScoreValue"), set by the display when the board reports the
// ended game.
class GameOverUISurvival : public GameOverUI {
  public:
    Label* scoreTxt = nullptr;
    Label* bestScoreTxt = nullptr;

    void SetScore(int score);
    void SetBestScore(int bestScore);
};

}  // namespace zd
