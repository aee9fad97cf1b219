#pragma once
#include "board/LevelGrid.h"

namespace zd {

class Runtime;

// The puzzle scene, "LevelBased": the board of 12 rows by 9 columns between two walls under the
// heads-up display, the cannon with its aim display at the bottom, the shooter queue beside it
// with the swap control (a round button above the next bubble; tapping the next bubble swaps
// too), pooled burst effects, and the services' Loader.
//
// Scene objects a test or tool may look for: "Main Camera", "BubbleShooter" (the board),
// "Player" (the cannon, with its PlayerController), "AimController", "LeftWall", "RightWall",
// "Ceiling", "PlayerBubbleSpawn", "NextBubbleSpawn", "BubbleBurstFXPool", "SwapButton",
// "NextBubbleButton", "GameUI", "level".
class LevelBasedScene {
  public:
    static constexpr const char* kName = "LevelBased";
    static void Build(Runtime& runtime);

    // The level played until the level catalogue is in the scene: three rows in five colours,
    // the board's size, row 0 first.
    static LevelGrid BuiltInLevel();
};

}  // namespace zd
