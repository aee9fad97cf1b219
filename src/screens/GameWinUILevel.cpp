/*
 * Adds the next-level button and the row of stars to the win overlay.
 */
#include "screens/GameWinUILevel.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace zd {

void GameWinUILevel::SetNextLvlBtnAction(std::function<void()> action) {
    if (!nextLevelBtn) {
        WiringError("GameWinUILevel: there is no next-level button to bind.");
        return;
    }
    nextLevelBtn->Bind(std::move(action));
}

void GameWinUILevel::SetStars(int earned) {
    // The count is kept within 0 to 3 and stored even where star images are missing. With 2
    // earned, the first two take starColor and the third emptyStarColor.
    shownStars = std::clamp(earned, 0, 3);
    for (int k = 0; k < 3; ++k)
        if (stars[k]) stars[k]->color = k < shownStars ? starColor : emptyStarColor;
}

}  // namespace zd
