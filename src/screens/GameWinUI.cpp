#include "screens/GameWinUI.h"

#include "platform/GameObject.h"

namespace zd {

void GameWinUI::ShowGameWinUI() {
    if (ui) ui->SetActive(true);
}

}  // namespace zd
