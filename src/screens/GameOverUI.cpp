/*
 * Passes the overlay's buttons on to the shell's services and the level loader, which are looked
 * up at each click because they may be absent. The button sound comes first, so it is asked for
 * even when the action cannot be carried out. Retry gets its action from outside, through
 * SetRetryBtnAction.
 */
#include "screens/GameOverUI.h"

#include <string>

#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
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

void GameOverUI::SetRetryBtnAction(std::function<void()> action) {
    // Logged because the caller's action is dropped here.
    if (!retryBtn) {
        Log::Error("GameOverUI: there is no retry button to bind.");
        return;
    }
    retryBtn->Bind(std::move(action));
}

void GameOverUI::HomeBtn_OnClick() {
    PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance())
        levels->GoToMainMenu();
    else
        Log::Error("GameOverUI: there is no level catalogue to go to the main menu.");
}

void GameOverUI::ShareBtn_OnClick() {
    PlayBtnSound();
    // Without a share service the click ends with the sound.
    if (ShareManager* share = ShareManager::Instance())
        share->Share(std::string(SHARE_TEXT), true, "", "", std::string(SHARE_SUBJECT));
}

void GameOverUI::RateUsBtn_OnClick() {
    PlayBtnSound();
    if (AppStoreManager* store = AppStoreManager::Instance()) store->OpenRatingPage();
}

}  // namespace zd
