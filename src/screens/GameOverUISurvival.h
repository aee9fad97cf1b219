#pragma once
#include "screens/GameOverUI.h"

namespace zd {

class Label;

// The survival scene's game-over overlay: this game's score and the best score, as plain
// numbers. The survival board writes them through the labels' names ("yourValue",
// "BestScoreValue") when the game ends; the setters are there for anyone holding the overlay.
class GameOverUISurvival : public GameOverUI {
  public:
    Label* scoreTxt = nullptr;
    Label* bestScoreTxt = nullptr;

    void SetScore(int score);
    void SetBestScore(int bestScore);
};

}  // namespace zd
