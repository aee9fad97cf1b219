/*
 * Writes each score into its label as decimal text; a label that is not set is skipped.
 */
#include "screens/GameOverUISurvival.h"

#include <string>

#include "platform/ui/Label.h"

namespace zd {

void GameOverUISurvival::SetScore(int score) {
    if (scoreTxt) scoreTxt->text = std::to_string(score);
}

void GameOverUISurvival::SetBestScore(int bestScore) {
    if (bestScoreTxt) bestScoreTxt->text = std::to_string(bestScore);
}

}  // namespace zd
