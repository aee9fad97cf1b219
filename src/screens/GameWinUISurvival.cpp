/*
 * Writes each number behind its caption, so a score of 120 reads "Score: 120"; a label that is not
 * set is skipped.
 */
#include "screens/GameWinUISurvival.h"

#include <string>

#include "platform/ui/Label.h"

namespace zd {

void GameWinUISurvival::SetScore(int score) {
    if (scoreTxt) scoreTxt->text = std::string(SCORE_CAPTION) + std::to_string(score);
}

void GameWinUISurvival::SetBestScore(int bestScore) {
    if (bestScoreTxt) bestScoreTxt->text = std::string(BEST_CAPTION) + std::to_string(bestScore);
}

}  // namespace zd
