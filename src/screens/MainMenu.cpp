/*
 * Connects the main menu's buttons and the back key to its panels and to the shared managers.
 * Start asks for the menu music and lets the store manager offer its rating prompt; after that,
 * Update checks the back key each frame and hands a press to Back. Panel pointers may be null and
 * managers are looked up at each use, so a missing one skips its action; only sharing and rating
 * report it.
 */
#include "screens/MainMenu.h"

#include <string>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "screens/GameOverUI.h"
#include "screens/ModeSelectionUI.h"
#include "screens/SettingsUI.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

}  // namespace

void MainMenu::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMusic(AudioManager::BGMusicType::MENU);
    if (AppStoreManager* store = AppStoreManager::Instance()) store->OfferRatingPopup(*this);
}

void MainMenu::Update() {
    if (Input::BackPressed()) Back();
}

// Handles one thing per press. The popup test has to come first: while a popup shows, the panels
// stay as they are and the game cannot be ended from here. The prompt is tested before the mode
// panel because closing it can bring that panel back.
void MainMenu::Back() {
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowing()) return;
    if (settingsUI && settingsUI->IsShown()) {
        settingsUI->CloseBtn_OnClick();
    } else if (continuePromptUI && continuePromptUI->IsShown()) {
        continuePromptUI->CloseBtn_OnClick();
    } else if (modeSelectionUI && modeSelectionUI->IsShown()) {
        modeSelectionUI->CloseBtn_OnClick();
    } else {
        Log::Info("The back key in the main menu ends the game.");
        GetRuntime().RequestQuit();
    }
}

void MainMenu::PlayBtn_OnClick() {
    PlayBtnSound();
    if (modeSelectionUI) modeSelectionUI->ShowModeSelection();
}

void MainMenu::SettingsBtn_OnClick() {
    PlayBtnSound();
    if (settingsUI) settingsUI->ShowSettings();
}

void MainMenu::ShareBtn_OnClick() {
    ShareGame();
}

void MainMenu::RateUsBtn_OnClick() {
    RateGame();
}

void MainMenu::ShareGame() {
    PlayBtnSound();
    if (ShareManager* share = ShareManager::Instance())
        share->Share(std::string(GameOverUI::SHARE_TEXT), true, "", "",
                     std::string(GameOverUI::SHARE_SUBJECT));
    else
        WiringError("MainMenu: there is no share service.");
}

void MainMenu::RateGame() {
    PlayBtnSound();
    if (AppStoreManager* store = AppStoreManager::Instance())
        store->OpenRatingPage();
    else
        WiringError("MainMenu: there is no store service.");
}

}  // namespace zd
