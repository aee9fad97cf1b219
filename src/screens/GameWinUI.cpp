/*
 * Runs the win overlay's buttons: restart calls whatever action SetRestartBtnAction bound last,
 * and home goes to the main menu through the level loader. Showing and hiding are left to
 * OverlayUI.
 */
#include "screens/GameWinUI.h"

#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "shell/AudioManager.h"

namespace zd {

void GameWinUI::ShowGameWinUI() {
    ShowOverlay();
}

void GameWinUI::HideGameOverUI() {
    HideOverlay();
}

void GameWinUI::SetRestartBtnAction(std::function<void()> action) {
    // A missing button is reported and the action dropped; the overlay itself can still be shown.
    if (!restartBtn) {
        WiringError("GameWinUI: there is no restart button to bind.");
        return;
    }
    restartBtn->Bind(std::move(action));
}

void GameWinUI::HomeBtn_OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance())
        levels->GoToMainMenu();
    else
        WiringError("GameWinUI: there is no level catalogue to go to the main menu.");
}

}  // namespace zd
