#include "screens/GameUIBase.h"

#include "board/BubbleShooterBoard.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUI.h"
#include "screens/GameWinUI.h"
#include "screens/PauseUI.h"
#include "shell/AudioManager.h"

namespace zd {

void GameUIBase::SetScoreTxt(std::string_view txt) {
    if (scoreTxt) scoreTxt->text = txt;
}

void GameUIBase::ShowGameWinUI() {
    if (gameWinUI) gameWinUI->ShowGameWinUI();
}

void GameUIBase::ShowGameOverUI() {
    if (gameOverUI) gameOverUI->ShowGameOverUI();
}

void GameUIBase::Update() {
    if (!Input::GetKeyDown(Key::PAD_START)) return;
    BubbleShooterBoard* board = PausedBoard();
    // Once the game has ended its overlay is the way on.
    if (!board || board->IsGameOver() || gameWinUI || gameOverUI) return;
    if (!board->IsGamePaused())
        PauseBtn_OnClick();
    else if (pauseUI)
        pauseUI->ResumeBtn_OnClick();
}

void GameUIBase::PauseBtn_OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (!pauseUI) {
        // Pausing without an overlay would leave no way to resume.
        Log::Error("GameUI: there is no pause overlay; the game is not paused.");
        return;
    }
    pauseUI->ShowPauseUI(
        [this] {
            if (BubbleShooterBoard* board = PausedBoard()) board->PauseGame(true);
        },
        [this] {
            if (BubbleShooterBoard* board = PausedBoard()) board->ResumeGame(true);
        });
}

}  // namespace zd
