#include "screens/GameUI.h"

#include "screens/GameOverUI.h"
#include "screens/GameWinUI.h"

namespace zd {

void GameUI::ShowGameWinUI() {
    if (gameWinUI) gameWinUI->ShowGameWinUI();
}

void GameUI::ShowGameOverUI() {
    if (gameOverUI) gameOverUI->ShowGameOverUI();
}

}  // namespace zd
