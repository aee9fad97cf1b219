#pragma once
#include "board/SurvivalBoard.h"
#include "input/SAimController.h"
#include "input/SPlayerController.h"

namespace zd {

struct BoardTemplates;
class Runtime;
class SurvivalHudContent;
class SurvivalLevelManager;
class SurvivalModeSettings;
struct SurvivalTemplates;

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

    // The survival mode's pieces, as BuildGameModeScene puts them together.
    struct Parts {
        using Board = SBubbleShooterBase;
        using Aim = SAimController;
        using Cannon = SPlayerController;
        using Rules = SurvivalLevelManager;
        using Settings = SurvivalModeSettings;
        using Display = SurvivalHudContent;
        using Templates = SurvivalTemplates;
        static const Templates& TemplatesFor(const BoardTemplates& t);
        // The save, which must exist before the board reads it.
        static Rules* BeforeField(Runtime& rt);
        static void DressBoard(const Templates& s, Board& board);
        // After the board: its scene start reloads the save that the rules' start acts on.
        static Rules* AfterBoard(Runtime& rt);
        static void Finish(Runtime&, const BoardTemplates&, Board*) {}
    };
};

}  // namespace zd
