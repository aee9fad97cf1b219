/*
 * Builds the rules settings object on the first call and returns that same shared object on later
 * calls.
 */
#include "content/data/GameSettings.h"

namespace zd {

BubbleShooterSettingsPtr GameSettings() {
    static const BubbleShooterSettingsPtr asset = [] {
        auto s = std::make_shared<BubbleShooterSettings>();
        s->addBubblesAfter = 5;
        s->shiftBubblesAfter = 5;
        return s;
    }();
    return asset;
}

}  // namespace zd
