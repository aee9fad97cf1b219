/*
 * Runs the buttons of the game-over overlay and words its share message. Showing and hiding are
 * left to OverlayUI, and the retry action is handed in from outside through SetRetryBtnAction. The
 * other buttons play the click sound and then call the shell's or the level loader's single
 * instance, looked up at each click because it may be absent.
 */
#include "screens/GameOverUI.h"

#include <string>

#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/GameUIBase.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/ShareManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

}  // namespace

void GameOverUI::ShowGameOverUI() {
    ShowOverlay();
}

void GameOverUI::HideGameOverUI() {
    HideOverlay();
}

// Without a button the action is dropped and the missing wiring reported, so the caller need not
// check first.
void GameOverUI::SetRetryBtnAction(std::function<void()> action) {
    if (!retryBtn) {
        WiringError("GameOverUI: there is no retry button to bind.");
        return;
    }
    retryBtn->Bind(std::move(action));
}

void GameOverUI::HomeBtn_OnClick() {
    PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance())
        levels->GoToMainMenu();
    else
        WiringError("GameOverUI: there is no level catalogue to go to the main menu.");
}

std::string GameOverUI::ShareText() const {
    // The score is read back from the label's text at the time of sharing. A missing label, or
    // text that is not a plain integer, gives 0 and so the message without a score.
    const int score = sharedScoreTxt ? GameUIBase::ShownNumber(sharedScoreTxt->text) : 0;
    if (score <= 0) return std::string(SHARE_TEXT);
    // A score of 1 reads "1 point!", one of 250 reads "250 points!".
    return "I just scored " + std::to_string(score) + (score == 1 ? " point! " : " points! ") +
           std::string(SHARE_TEXT);
}

void GameOverUI::ShareBtn_OnClick() {
    PlayBtnSound();
    if (ShareManager* share = ShareManager::Instance())
        share->Share(ShareText(), true, "", "", std::string(SHARE_SUBJECT));
}

void GameOverUI::RateUsBtn_OnClick() {
    PlayBtnSound();
    if (AppStoreManager* store = AppStoreManager::Instance()) store->OpenRatingPage();
}

}  // namespace zd
