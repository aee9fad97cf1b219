#pragma once
#include "content/scenes/GameHudContent.h"
#include "platform/Template.h"

namespace zd {

class GameOverUISurvival;
class GameWinUISurvival;
class SurvivalBoard;
class SGameUI;
class SurvivalLevelManager;

// The survival scene's heads-up display and its three overlays.
struct SurvivalHud : GameHud<SGameUI, GameOverUISurvival, GameWinUISurvival> {
    Label* bestScoreLabel = nullptr;  // "BestScore"
};

// The survival scene's display: a canvas "GameUI" with the best score, the score and the pause
// button along the top, built from the same widgets as the puzzle scene's, and the overlays:
// pause (RESUME, RESTART, HOME, which keeps the game to continue later), game over (this
// game's score "yourValue" and the best "BestScoreValue", PLAY AGAIN, HOME, SHARE, RATE) and
// the cleared board ("Score: " and "Best: ", PLAY AGAIN, HOME). The rules bind the restart and
// retry buttons.
class SurvivalHudContent {
  public:
    static TemplatePtr HudTemplate();
    static TemplatePtr PauseOverlayTemplate();
    static TemplatePtr GameOverOverlayTemplate();
    static TemplatePtr GameWinOverlayTemplate();

    static SurvivalHud Build(Runtime& runtime);
    static void Connect(const SurvivalHud& hud, SurvivalBoard& board, SurvivalLevelManager* rules);
};

}  // namespace zd
