#include "screens/PauseUI.h"

#include <string>

#include "board/Bubble.h"
#include "levels/LevelLoader.h"
#include "persistence/GameData.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/GameUIBase.h"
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
        WiringError("PauseUI: there is no level catalogue to name the scene to load.");
        return false;
    }
    return destination == Destination::MAIN_MENU ? levels->GoToMainMenu() : levels->GoToLevelSelection();
}

// The survival score on the display.
int ShownSurvivalScore() {
    const GameObject* o = Runtime::Current().Find("Value");
    const Label* label = o ? o->GetComponent<Label>() : nullptr;
    return label ? GameUIBase::ShownNumber(label->text) : 0;
}

// Every cell of the survival grid, row by row, each type followed by a comma.
std::string SurvivalBoardText() {
    std::string text;
    const GameObject* holder = Runtime::Current().Find("BubblesHolder");
    if (!holder) return text;
    for (const GameObject* cell : holder->Children())
        if (const Bubble* b = cell->GetComponent<Bubble>()) text += std::to_string(b->BubbleType()) + ",";
    return text;
}

}  // namespace

void PauseUI::Awake() {
    OverlayUI::Awake();
    // Game time stands still while the overlay is up.
    if (anim) anim->useRealTime = true;
}

void PauseUI::ShowPauseUI(const std::function<void()>& pauseAction, std::function<void()> resume) {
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
        WiringError("PauseUI: there is no restart button to bind.");
        return;
    }
    restartBtn->Bind([this, action = std::move(action)] {
        PlayBtnSound();
        RunResumeAction();
        if (action) action();
    });
}

void PauseUI::SetSRestartBtnAction(std::function<void()> action) {
    SetRestartBtnAction([action = std::move(action)] {
        if (action) action();
        GameData* save = GameData::Instance();
        if (!save) return;
        save->bestScoreIn = save->bestScore;
        save->currentScoreIn = 0;
        save->flagIn = "N";
        save->bubbleTypeIn.clear();
        save->openedLevelIn = save->openedLevel;
        save->SaveScore();
    });
}

void PauseUI::HomeBtn_OnClick() {
    // A score of 0 saves nothing, so an earlier save stays to be continued.
    if (const int score = ShownSurvivalScore(); score > 0) {
        if (GameData* save = GameData::Instance()) {
            save->bestScoreIn = save->bestScore;
            save->currentScoreIn = score;
            save->openedLevelIn = save->openedLevel;
            save->bubbleTypeIn = SurvivalBoardText();
            save->SaveScore();
        } else {
            WiringError("PauseUI: there is no survival save; the game left is not kept.");
        }
    }
    PlayBtnSound();
    if (LoadScene(Destination::MAIN_MENU)) RunResumeAction();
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
