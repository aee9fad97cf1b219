/*
 * Gives the shared display its survival parts: the pause overlay's save-clearing restart and the
 * survival board to pause.
 */
#include "screens/SGameUI.h"

#include "board/SBubbleShooterBase.h"
#include "screens/PauseUI.h"

namespace zd {

void SGameUI::SetPauseUI(std::function<void()> restartBtnAction) {
    if (pauseUI) pauseUI->SetSRestartBtnAction(std::move(restartBtnAction));
}

BubbleShooterBoard* SGameUI::PausedBoard() const {
    return bubbleShooterBase;
}

}  // namespace zd
