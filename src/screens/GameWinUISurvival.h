#pragma once
#include <string_view>

#include "screens/GameWinUI.h"

namespace zd {

class Label;

// The survival scene's win overlay: the score and the best score with their captions.
class GameWinUISurvival : public GameWinUI {
  public:
    static constexpr std::string_view SCORE_CAPTION = "Score: ";
    static constexpr std::string_view BEST_CAPTION = "Best: ";

    Label* scoreTxt = nullptr;
    Label* bestScoreTxt = nullptr;

    void SetScore(int score);
    void SetBestScore(int bestScore);
};

}  // namespace zd
