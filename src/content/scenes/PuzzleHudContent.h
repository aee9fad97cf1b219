#pragma once
#include "content/scenes/GameHudContent.h"
#include "platform/Template.h"

namespace zd {

class PuzzleBoard;
class GameOverUILevel;
class GameUI;
class GameWinUILevel;
class LevelManager;

// The puzzle scene's heads-up display and its three overlays, as built by PuzzleHudContent.
struct PuzzleHud : GameHud<GameUI, GameOverUILevel, GameWinUILevel> {
    Label* levelLabel = nullptr;  // "level": the level number the board reports
};

// The puzzle scene's display: a canvas "GameUI" with the level number, the score and the pause
// button along the top, and over it the pause, game-over and win overlays, each a dimmed
// backdrop with a window that slides in from above (with the swoosh) and out again.
//
// Buttons: pause overlay RESUME, RESTART (bound by the puzzle rules), LEVELS, HOME; game-over
// overlay RETRY (bound by the puzzle rules), HOME, LEVELS, SHARE, RATE; win overlay NEXT LEVEL
// (bound by the puzzle rules), REPLAY, LEVELS, HOME.
class PuzzleHudContent {
  public:
    // Reference units along the top of the canvas that the display takes (one world unit at the
    // design camera); the play field belongs below it.
    static constexpr float kTopBarHeight = GameHudContent::kTopBarHeight;

    // "GameUI": the canvas with the GameUI component and the top bar, not yet wired.
    static TemplatePtr HudTemplate();
    // The overlays, each an object carrying its component and animation player, meant to be
    // made under the display's canvas.
    static TemplatePtr PauseOverlayTemplate();
    static TemplatePtr GameOverOverlayTemplate();
    static TemplatePtr GameWinOverlayTemplate();

    // Makes the display and its overlays in the scene being built and wires them to each
    // other. The board shows the level number on it ("level") when it is created.
    static PuzzleHud Build(Runtime& runtime);
    // Wires the display to the board and, when given, the puzzle rules to both.
    static void Connect(const PuzzleHud& hud, PuzzleBoard& board, LevelManager* rules);
};

}  // namespace zd
