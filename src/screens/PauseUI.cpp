#include "screens/PauseUI.h"

#include <string>

#include "levels/LevelLoader.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

enum class Destination { MAIN_MENU, LEVEL_SELECTION };

// False when the scene could not be asked for; the overlay then stays as it is.
bool LoadScene(Destination destination) {
    LevelLoader* levels = LevelLoader::Instance();
    if (!levels) {
        Log::Error("PauseUI: there is no level catalogue to name the scene to load.");
        return false;
    }
    return destination == Destination::MAIN_MENU ? levels->GoToMainMenu() : levels->GoToLevelSelection();
}

}  // namespace

void PauseUI::Awake() {
    OverlayUI::Awake();
    // Game time stands still while the overlay is up.
    if (anim) anim->useRealTime = true;
}

void PauseUI::ShowPauseUI(std::function<void()> pauseAction, std::function<void()> resume) {
    ShowOverlay();
    if (pauseAction) pauseAction();
    resumeAction = std::move(resume);
}

void PauseUI::HidePauseUI() {
    HideOverlay();
}

void PauseUI::HideAnim_OnEnded() {
    OverlayUI::HideAnim_OnEnded();
    RunResumeAction();
}

void PauseUI::SetRestartBtnAction(std::function<void()> action) {
    if (!restartBtn) {
        Log::Error("PauseUI: there is no restart button to bind.");
        return;
    }
    restartBtn->Bind([this, action = std::move(action)] {
        PlayBtnSound();
        RunResumeAction();
        if (action) action();
    });
}

void PauseUI::ResumeBtn_OnClick() {
    PlayBtnSound();
    HidePauseUI();
}

void PauseUI::AHomeBtn_OnClick() {
    PlayBtnSound();
    if (LoadScene(Destination::MAIN_MENU)) RunResumeAction();
}

void PauseUI::ABackBtn_OnClick() {
    PlayBtnSound();
    if (LoadScene(Destination::LEVEL_SELECTION)) RunResumeAction();
}

void PauseUI::AGameOverBackBtn_OnClick() {
    PlayBtnSound();
    LoadScene(Destination::LEVEL_SELECTION);
}

void PauseUI::RunResumeAction() {
    // Copied: the action may replace itself (a new pause from inside it).
    if (std::function<void()> action = resumeAction) action();
}

}  // namespace zd
