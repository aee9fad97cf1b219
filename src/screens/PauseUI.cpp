#include "screens/PauseUI.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleShooterBoard.h"
#include "levels/LevelLoader.h"
#include "persistence/GameData.h"
#include "platform/Animation.h"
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
        WiringError("PauseUI: there is no level catalogue to name the scene to load.");
        return false;
    }
    return destination == Destination::MAIN_MENU ? levels->GoToMainMenu() : levels->GoToLevelSelection();
}

// Every cell of the board's grid, row by row, each type followed by a comma.
std::string BoardText(const BubbleShooterBoard& board) {
    std::string text;
    for (const std::vector<Bubble*>& row : board.Bubbles())
        for (const Bubble* b : row)
            if (b) text += std::to_string(b->BubbleType()) + ",";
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
    // The panel is put away first, so the game resumes with the overlay already gone; a resume
    // action that pauses again can then show it anew.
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
        if (GameData* save = GameData::Instance()) save->SaveWithoutGame(save->bestScore);
    });
}

void PauseUI::HomeBtn_OnClick() {
    // A score of 0 saves nothing, so an earlier save stays to be continued.
    if (const int score = board ? board->Score() : 0; score > 0) {
        if (GameData* save = GameData::Instance()) {
            save->bestScoreIn = save->bestScore;
            save->currentScoreIn = score;
            save->openedLevelIn = save->openedLevel;
            save->bubbleTypeIn = BoardText(*board);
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

// Does nothing before the first pause. The stored action is kept after it runs, so it must
// tolerate a second call, such as Home pressed while the hide clip plays.
void PauseUI::RunResumeAction() {
    // Copied: the action may replace itself (a new pause from inside it).
    if (std::function<void()> action = resumeAction) action();
}

}  // namespace zd
