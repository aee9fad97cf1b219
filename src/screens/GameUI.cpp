/*
 * Gives the shared display its puzzle board, and sends restart and leaving through the pause
 * overlay when there is one.
 */
#include "screens/GameUI.h"

#include "board/BubbleShooterBase.h"
#include "screens/PauseUI.h"

namespace zd {

void GameUI::SetPauseUI(std::function<void()> restartBtnAction) {
    if (pauseUI) pauseUI->SetRestartBtnAction(std::move(restartBtnAction));
}

BubbleShooterBoard* GameUI::PausedBoard() const {
    return bubbleShooterBase;
}

void GameUI::LeaveEndedGame() {
    if (pauseUI) pauseUI->AGameOverBackBtn_OnClick();
}

}  // namespace zd
