#include "screens/GameUI.h"

#include "platform/ui/Label.h"
#include "screens/GameOverUI.h"
#include "screens/GameWinUI.h"

namespace zd {

void GameUI::SetScoreTxt(std::string_view txt) {
    if (scoreTxt) scoreTxt->text = txt;
}

void GameUI::ShowGameWinUI() {
    if (gameWinUI) gameWinUI->ShowGameWinUI();
}

void GameUI::ShowGameOverUI() {
    if (gameOverUI) gameOverUI->ShowGameOverUI();
}

}  // namespace zd
