#include "content/scenes/SurvivalScene.h"

#include "board/SBubbleShooterBase.h"
#include "content/data/BoardTemplates.h"
#include "content/scenes/AimGuideContent.h"
#include "content/scenes/GameFieldContent.h"
#include "content/scenes/SurvivalHudContent.h"
#include "content/scenes/SurvivalTemplates.h"
#include "input/SAimController.h"
#include "input/SPlayerController.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "platform/Runtime.h"

namespace zd {

void SurvivalScene::Build(Runtime& rt) {
    const BoardTemplates& t = BoardTemplates::For(rt.screenWidth, rt.screenHeight);
    const SurvivalTemplates& s = SurvivalTemplates::For(t);

    GameFieldContent::AddCameraAndLoader(rt);
    // The save must exist before the board reads it; when the game was started here directly,
    // this one becomes the shared save (a later copy goes again at the end of its frame).
    rt.CreateGameObject("GameData")->AddComponent<GameData>();

    const GameField field =
        GameFieldContent::AddField<SAimController, SPlayerController>(rt, t, s.nextBubblePosition);

    const SurvivalHud hud = SurvivalHudContent::Build(rt);

    auto* board = GameFieldContent::AddBoard<SBubbleShooterBase>(rt, t, field);
    board->bubbleLoadAnim = s.bubbleLoad;
    board->nextBubbleAppearAnim = s.nextBubbleAppear;
    board->addScoreText = s.addScoreText;

    // After the board: its scene start reloads the save that the rules' start acts on.
    auto* rules = rt.CreateGameObject("SurvivalLevelManager")->AddComponent<SurvivalLevelManager>();
    SurvivalHudContent::Connect(hud, *board, rules);
    AddAimGuide(rt, t, board);
}

}  // namespace zd
