#pragma once
#include <functional>
#include "board/PuzzleBoard.h"

#include "grid/LevelGrid.h"

namespace zd {

class AimController;
struct BoardTemplates;
class LevelManager;
class PlayerController;
struct PuzzleLayout;
class PuzzleHudContent;
class PuzzleModeSettings;
class Runtime;

// The puzzle scene, "LevelBased": the board of 12 rows by 9 columns between two walls under the
// heads-up display, the cannon with its aim display at the bottom, the shooter queue beside it
// with the swap control (a round button above the next bubble; tapping the next bubble swaps
// too), pooled burst effects, the puzzle rules (which load the chosen level from the catalogue)
// and the services' Loader.
//
// Scene objects a test or tool may look for: "Main Camera", "BubbleShooter" (the board),
// "Player" (the cannon, with its PlayerController), "AimController", "LeftWall", "RightWall",
// "Ceiling", "PlayerBubbleSpawn", "NextBubbleSpawn", "BubbleBurstFXPool", "SwapButton",
// "NextBubbleButton", "LevelManager", and the display's "GameUI" and "level".
class LevelBasedScene {
  public:
    static constexpr const char* kName = "LevelBased";

    // The puzzle mode's pieces, as BuildGameModeScene puts them together.
    struct Parts {
        using Board = BubbleShooterBase;
        using Aim = AimController;
        using Cannon = PlayerController;
        using Rules = LevelManager;
        using Settings = PuzzleModeSettings;
        using Display = PuzzleHudContent;
        using Templates = PuzzleLayout;
        static const Templates& TemplatesFor(const BoardTemplates& t);
        // The rules come first: they load the chosen level from the catalogue at scene start.
        static Rules* BeforeField(Runtime& rt);
        static void DressBoard(const Templates& l, Board& board);
        static Rules* AfterBoard(Runtime&) { return nullptr; }
        // The queue's swap controls.
        static void Finish(Runtime& rt, const BoardTemplates& t, Board* board);
    };

    // What a scene built on this play field adds at two points of the building: after the
    // services' Loader, and just before the board.
    struct FieldHooks {
        std::function<void()> afterLoader;
        std::function<void()> beforeBoard;
    };
    // The play field alone, shared with the level editor: camera, Loader, walls, ceiling, the
    // last-row line, the cannon with its aim display, the burst pool and the board ("BubbleShooter").
    static PuzzleBoard* BuildField(Runtime& runtime, const FieldHooks& hooks);

    // A small level of the board's size, row 0 first: three rows in five colours. Tests and
    // tools play it through the board's CreateLevel; the scene itself plays the catalogue's.
    static LevelGrid BuiltInLevel();
};

}  // namespace zd
