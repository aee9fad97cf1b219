/*
 * Keeps the score of a survival board and carries it between the scene's text labels and the
 * GameData save. Start shows the saved best score and, for a continued game, takes over the saved
 * score; after that the burst and fall hooks add points one bubble at a time. When a game ends,
 * the final and best scores are read back from the labels rather than from the score field, so the
 * label texts are state that the end-of-game code depends on. GameOverAction runs the loss path:
 * overlay, then save and labels, then the advertisement.
 */
#include "board/SBubbleShooterBase.h"

#include <algorithm>
#include <climits>
#include <string>

#include "board/Bubble.h"
#include "persistence/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "screens/SGameUI.h"
#include "shell/AdsManager.h"

namespace zd {
namespace {

constexpr float kCanvasUnitsPerWorldUnit = 90;
constexpr float kGainRise = 30;  // canvas units
constexpr float kGainRiseSeconds = 1;

// A score at the top of the range stays there instead of wrapping to a negative one.
int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, so it cannot overflow before the clamp: INT_MAX plus 20 comes
    // out as INT_MAX.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace

SBubbleShooterBase::SBubbleShooterBase() {
    scale = {0.7f, 0.7f, 0.7f};
    // The countdown stands to the left of the next bubble.
    countdownSpacing = -0.45f;
}

void SBubbleShooterBase::SetGameOverUI(GameOverUI* ui) {
    if (gameUI) gameUI->SetGameOverUI(ui);
}

void SBubbleShooterBase::SetGameWinUI(GameWinUI* ui) {
    if (gameUI) gameUI->SetGameWinUI(ui);
}

void SBubbleShooterBase::SetPauseUI(std::function<void()> restartBtnAction) {
    if (gameUI) gameUI->SetPauseUI(std::move(restartBtnAction));
}

void SBubbleShooterBase::Start() {
    GameData* save = GameData::Instance();
    if (!save) {
        WiringError("Survival board: there is no survival save; the game starts from 0 with no best score.");
        return;
    }
    SetLabelText("BestScore", std::to_string(save->LoadScore()));
    // Only a continued game carries its score on: a saved score behind a new board would show
    // 0 and count from the old score.
    if (save->flag != "Y") return;
    SetLabelText("Score/Value", std::to_string(save->currentScore));
    // Adds to the score instead of replacing it, so points already counted on this board are kept.
    score = SaturatingAdd(score, save->currentScore);
}

void SBubbleShooterBase::WriteScoreText(int value) {
    if (gameUI) gameUI->SetScoreTxt(std::to_string(value));
}

void SBubbleShooterBase::ShowGameWinUI() {
    if (gameUI) gameUI->ShowGameWinUI();
    // A cleared board ends the game as a loss does: the game it may have continued is over, so
    // it must not be offered again, and a new best score is kept.
    const std::string shownText = LabelText("Value");
    // Both numbers are taken before the label changes. With 500 shown against a best of 300, the
    // save and the label both move to 500; on a tie neither is raised.
    const int shown = SGameUI::ShownNumber(shownText), best = SGameUI::ShownNumber(LabelText("BestScore"));
    ClearSave(shown, best);
    if (shown > best) SetLabelText("BestScore", shownText);
}

void SBubbleShooterBase::ShowGameOverUI() {
    if (gameUI) gameUI->ShowGameOverUI();
}

void SBubbleShooterBase::ShowGameOverAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SBubbleShooterBase::ShowGameWinAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SBubbleShooterBase::GameOverAction() {
    // The result is saved and the labels are filled in before the advertisement is requested, so
    // neither step depends on it.
    ShowGameOverUI();
    UpdateCookie();
    ShowGameOverAd();
}

void SBubbleShooterBase::SaveEndedGame() {
    // Later calls write nothing. UpdateCookie can therefore call this again after the game's end
    // was already saved, and the numbers of the first call stand.
    if (endedGameSaved) return;
    endedGameSaved = true;
    ClearSave(SGameUI::ShownNumber(LabelText("Value")), SGameUI::ShownNumber(LabelText("BestScore")));
}

void SBubbleShooterBase::UpdateCookie() {
    // The texts are copied up front because the same labels are written again below. With 450
    // shown against 400, both best-score labels get "450"; at 400 against 400 the old best text
    // stays.
    const std::string shownText = LabelText("Value"), bestText = LabelText("BestScore");
    const int shown = SGameUI::ShownNumber(shownText), best = SGameUI::ShownNumber(bestText);
    SaveEndedGame();
    // A new best is the best at once, on the overlay and on the display behind it.
    const std::string newBestText = shown > best ? shownText : bestText;
    SetLabelText("yourValue", shownText);
    SetLabelText("BestScoreValue", newBestText);
    SetLabelText("Value", shownText);
    SetLabelText("BestScore", newBestText);
}

void SBubbleShooterBase::ClearSave(int shown, int best) {
    GameData* save = GameData::Instance();
    if (!save) return;
    // The parameter `best` only decides the comparison and is never written itself. When the game
    // did not beat it, the save's own best score is handed back, so the label's number does not
    // replace the saved one.
    save->bestScoreIn = shown > best ? shown : save->bestScore;
    save->currentScoreIn = 0;
    save->flagIn = "N";
    save->bubbleTypeIn.clear();
    save->openedLevelIn = save->openedLevel;
    // Must come after the assignments above, since a field set later would miss this save.
    save->SaveScore();
}

// Gives an empty string when the object or its label is missing, so callers need no check of their
// own.
std::string SBubbleShooterBase::LabelText(std::string_view name) {
    const GameObject* o = Runtime::Current().Find(name);
    const Label* label = o ? o->GetComponent<Label>() : nullptr;
    return label ? label->text : std::string();
}

void SBubbleShooterBase::SetLabelText(std::string_view name, const std::string& text) {
    const GameObject* o = Runtime::Current().Find(name);
    if (Label* label = o ? o->GetComponent<Label>() : nullptr) label->text = text;
}

void SBubbleShooterBase::RefillCountdown() {
    // The count to show is `loop` itself, with anything outside 1 to 3 treated as 4. Starting at
    // 3, the refills show 3, 2, 1, 4 and then 3 again, filling from nextBubble2 onwards.
    const int shown = loop == 1 ? 1 : loop == 2 ? 2 : loop == 3 ? 3 : 4;
    Bubble* countdown[] = {nextBubble2, nextBubble3, nextBubble4, nextBubble5};
    for (int k = 0; k < shown; ++k) ShowCountdownBubble(countdown[k]);
    loop = loop == 1 ? 4 : loop == 2 ? 1 : loop == 3 ? 2 : 3;
}

void SBubbleShooterBase::BeforeQueueFill() {
    // Either slot may be empty at this point and is then skipped.
    for (Bubble* b : {playerBubble, nextBubble})
        if (b) b->GetGameObject()->SetParent(GetGameObject(), true);
}

void SBubbleShooterBase::OnBubbleBurst(Bubble&) {
    SetScore(SaturatingAdd(Score(), scorePerBubbleBurst));
}

void SBubbleShooterBase::OnFallStarted(Bubble&) {
    SetScore(SaturatingAdd(Score(), scorePerBubbleDrop));
}

void SBubbleShooterBase::OnFallsStarted(const std::vector<Bubble*>& cluster, int bubblesToDrop) {
    if (!addScoreText || cluster.empty()) return;
    Runtime& runtime = GetRuntime();
    GameObject* text = runtime.Instantiate(addScoreText);
    if (!text) return;
    tempAddScoreText = text;
    if (GameObject* ui = runtime.Find("GameUI")) text->SetParent(ui, true);
    // For display only: OnBubbleBurst and OnFallStarted add the points themselves, so adding this
    // gain to the score would count them twice. At 20 a burst and 10 a fall, a cluster of 4 with 3
    // bubbles to drop shows "+110".
    const int gain =
        scorePerBubbleBurst * static_cast<int>(cluster.size()) + scorePerBubbleDrop * bubblesToDrop;
    if (Label* label = text->GetComponent<Label>()) label->text = "+" + std::to_string(gain);
    const Vector3 at = cluster.front()->GetTransform().Position();
    RectTransform* rect = RectTransform::Of(text);
    // Position and scale are set after the text has its parent, so that the parenting cannot alter
    // them.
    rect->anchoredPosition = {at.x * kCanvasUnitsPerWorldUnit, at.y * kCanvasUnitsPerWorldUnit};
    text->transform.localScale = {1, 1, 1};
    // The target is an absolute height, not an offset: a bubble at world y 2 starts its text at
    // 180 and ends it at 210.
    Tween::MoveAnchoredY(*rect, at.y * kCanvasUnitsPerWorldUnit + kGainRise, kGainRiseSeconds);
}

}  // namespace zd
