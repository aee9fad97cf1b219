/*
 * Binds the next-level button to the action it is given; with no button set, the action is dropped
 * and an error logged.
 */
#include "screens/GameWinUILevel.h"

#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace zd {

void GameWinUILevel::SetNextLvlBtnAction(std::function<void()> action) {
    if (!nextLevelBtn) {
        Log::Error("GameWinUILevel: there is no next-level button to bind.");
        return;
    }
    nextLevelBtn->Bind(std::move(action));
}

}  // namespace zd
