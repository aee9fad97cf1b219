/*
 * Fills in what GameUIBase leaves open for the puzzle scene: which board is paused, how restart is
 * bound, and where an ended game leads.
 */
#include "screens/GameUI.h"

#include <string>

#include "board/PuzzleBoard.h"
#include "platform/ui/Label.h"
#include "screens/PauseUI.h"

namespace zd {

void GameUI::SetPauseUI(std::function<void()> restartBtnAction) {
    // Without a pause overlay the action is dropped silently.
    if (pauseUI) pauseUI->SetRestartBtnAction(std::move(restartBtnAction));
}

void GameUI::ShowLevelNumber(int level) {
    if (levelTxt) levelTxt->text = std::to_string(level);
}

BubbleShooterBoard* GameUI::PausedBoard() const {
    // May be null, which the base class checks before each use. The conversion to the base board
    // needs the full PuzzleBoard type, hence its include.
    return bubbleShooterBase;
}

void GameUI::LeaveEndedGame() {
    if (pauseUI) pauseUI->AGameOverBackBtn_OnClick();
}

}  // namespace zd
