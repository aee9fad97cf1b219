#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace zd {

// The game-rules settings asset, authored with the game's content. A default-constructed asset
// holds the values of an empty one.
struct BubbleShooterSettings {
    // Survival: moves after which the next unsuccessful move adds a row at the top.
    int32_t addBubblesAfter = 0;
    // Puzzle and the editor's test play: moves after which the next unsuccessful move lowers the
    // board by one row.
    int32_t shiftBubblesAfter = 0;
    std::string admobAppIdAndroid;
    std::string admobInterstitialIdAndroid;
    std::string admobBannerIdAndroid;
    std::string admobAppIdIOS;
    std::string admobInterstitialIdIOS;
};

using BubbleShooterSettingsPtr = std::shared_ptr<const BubbleShooterSettings>;

}  // namespace zd
