#include "board/SurvivalBoard.h"

#include <algorithm>
#include <climits>
#include <string>

#include "board/Bubble.h"
#include "persistence/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "shell/AdsManager.h"

namespace zd {
namespace {

// A score at the top of the range stays there instead of wrapping to a negative one.
int SaturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace

SurvivalBoard::SurvivalBoard() {
    scale = {0.7f, 0.7f, 0.7f};
    // The countdown stands to the left of the next bubble.
    countdownSpacing = -0.45f;
}

void SurvivalBoard::Start() {
    GameData* save = GameData::Instance();
    if (!save) {
        WiringError("Survival board: there is no survival save; the game starts from 0 with no best score.");
        return;
    }
    bestScore = save->LoadScore();
    if (gameUI) gameUI->ShowBestScore(bestScore);
    // Only a continued game carries its score on: a saved score behind a new board would show
    // 0 and count from the old score.
    if (save->flag != "Y") return;
    if (gameUI) gameUI->ShowScore(save->currentScore);
    score = SaturatingAdd(score, save->currentScore);
}

void SurvivalBoard::ShowGameWinUI() {
    BubbleShooterBoard::ShowGameWinUI();
    // A cleared board ends the game as a loss does: the game it may have continued is over, so
    // it must not be offered again, and a new best score is kept.
    ClearSave(score, bestScore);
    if (score > bestScore) {
        bestScore = score;
        if (gameUI) gameUI->ShowBestScore(bestScore);
    }
}

void SurvivalBoard::ShowGameOverAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SurvivalBoard::ShowGameWinAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SurvivalBoard::GameOverAction() {
    ShowGameOverUI();
    UpdateCookie();
    ShowGameOverAd();
}

void SurvivalBoard::SaveEndedGame() {
    if (endedGameSaved) return;
    endedGameSaved = true;
    ClearSave(score, bestScore);
}

void SurvivalBoard::UpdateCookie() {
    SaveEndedGame();
    // A new best is the best at once, on the overlay and on the display behind it.
    bestScore = std::max(score, bestScore);
    if (!gameUI) return;
    gameUI->ShowFinalScores(score, bestScore);
    gameUI->ShowScore(score);
    gameUI->ShowBestScore(bestScore);
}

void SurvivalBoard::ClearSave(int finalScore, int best) {
    GameData* save = GameData::Instance();
    if (!save) return;
    save->SaveWithoutGame(finalScore > best ? finalScore : save->bestScore);
}

void SurvivalBoard::RefillCountdown() {
    const int shown = loop == 1 ? 1 : loop == 2 ? 2 : loop == 3 ? 3 : 4;
    Bubble* countdown[] = {nextBubble2, nextBubble3, nextBubble4, nextBubble5};
    for (int k = 0; k < shown; ++k) ShowCountdownBubble(countdown[k]);
    loop = loop == 1 ? 4 : loop == 2 ? 1 : loop == 3 ? 2 : 3;
}

void SurvivalBoard::BeforeQueueFill() {
    for (Bubble* b : {playerBubble, nextBubble})
        if (b) b->GetGameObject()->SetParent(GetGameObject(), true);
}

void SurvivalBoard::OnBubbleBurst(Bubble&) {
    SetScore(SaturatingAdd(Score(), scorePerBubbleBurst));
}

void SurvivalBoard::OnFallStarted(Bubble&) {
    SetScore(SaturatingAdd(Score(), scorePerBubbleDrop));
}

void SurvivalBoard::OnFallsStarted(const std::vector<Bubble*>& cluster, int bubblesToDrop) {
    if (!addScoreText || cluster.empty()) return;
    GameObject* text = GetRuntime().Instantiate(addScoreText);
    if (!text) return;
    tempAddScoreText = text;
    const int gain =
        scorePerBubbleBurst * static_cast<int>(cluster.size()) + scorePerBubbleDrop * bubblesToDrop;
    if (gameUI) gameUI->ShowGain(*text, gain, cluster.front()->GetTransform().Position());
}

}  // namespace zd
