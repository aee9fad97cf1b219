/*
 * Puts the survival game's numbers on screen and hands its board and restart action to the pause
 * handling. Each target is checked before use, so a scene without a label or overlay just skips
 * that update.
 */
#include "screens/SGameUI.h"

#include <string>

#include "board/SurvivalBoard.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "screens/GameOverUISurvival.h"
#include "screens/PauseUI.h"

namespace zd {
namespace {

constexpr float kCanvasUnitsPerWorldUnit = 90;
constexpr float kGainRise = 30;  // canvas units
constexpr float kGainRiseSeconds = 1;

}  // namespace

void SGameUI::SetPauseUI(std::function<void()> restartBtnAction) {
    if (pauseUI) pauseUI->SetSRestartBtnAction(std::move(restartBtnAction));
}

void SGameUI::ShowBestScore(int bestScore) {
    if (bestScoreTxt) bestScoreTxt->text = std::to_string(bestScore);
}

// Position and scale are set after the reparenting, so they apply under the display's object. For
// `where` (-1, 2) the text starts at (-90, 180) and rises to y 210 within one second.
void SGameUI::ShowGain(GameObject& text, int gain, Vector3 where) {
    text.SetParent(GetGameObject(), true);
    if (Label* label = text.GetComponent<Label>()) label->text = "+" + std::to_string(gain);
    RectTransform* rect = RectTransform::Of(&text);
    rect->anchoredPosition = {where.x * kCanvasUnitsPerWorldUnit, where.y * kCanvasUnitsPerWorldUnit};
    text.transform.localScale = {1, 1, 1};
    Tween::MoveAnchoredY(*rect, where.y * kCanvasUnitsPerWorldUnit + kGainRise, kGainRiseSeconds);
}

void SGameUI::ShowFinalScores(int score, int bestScore) {
    if (!finalScoresUI) return;
    finalScoresUI->SetScore(score);
    finalScoresUI->SetBestScore(bestScore);
}

BubbleShooterBoard* SGameUI::PausedBoard() const {
    return bubbleShooterBase;
}

}  // namespace zd
