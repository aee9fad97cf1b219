#pragma once

namespace zd {

class Runtime;

// The survival scene, "Survival": the puzzle scene's field (walls, ceiling, the deadline over
// the last row, the cannon with its aim display, pooled burst effects) with the survival board
// of 12 rows by 9 columns, its queue to the right of the cannon with the countdown pearls
// between them, the survival display, the survival rules (which start a random board or
// continue the saved one), the survival save and the services' Loader.
//
// Scene objects a test or tool may look for: "Main Camera", "BubbleShooter" (the board),
// "Player" (the cannon, with its SPlayerController), "AimController", "LeftWall", "RightWall",
// "Ceiling", "PlayerBubbleSpawn", "NextBubbleSpawn", "BubbleBurstFXPool", "BubblesHolder",
// "SurvivalLevelManager", "GameData", and the display's "GameUI", "Score/Value", "BestScore",
// "yourValue" and "BestScoreValue".
class SurvivalScene {
  public:
    static constexpr const char* kName = "Survival";
    static void Build(Runtime& runtime);
};

}  // namespace zd
