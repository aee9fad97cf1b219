#include "screens/GameOverUI.h"

#include "platform/GameObject.h"

namespace zd {

void GameOverUI::ShowGameOverUI() {
    if (ui) ui->SetActive(true);
}

}  // namespace zd
