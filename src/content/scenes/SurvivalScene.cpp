#include "content/scenes/SurvivalScene.h"

#include "board/SurvivalBoard.h"
#include "content/data/BoardTemplates.h"
#include "content/scenes/SurvivalTemplates.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "platform/Runtime.h"

namespace zd {

const SurvivalTemplates& SurvivalScene::Parts::TemplatesFor(const BoardTemplates& t) {
    return SurvivalTemplates::For(t);
}

SurvivalLevelManager* SurvivalScene::Parts::BeforeField(Runtime& rt) {
    // When the game was started here directly, this save becomes the shared one (a later copy
    // goes again at the end of its frame).
    rt.CreateGameObject("GameData")->AddComponent<GameData>();
    return nullptr;
}

void SurvivalScene::Parts::DressBoard(const SurvivalTemplates& s, SurvivalBoard& board) {
    board.bubbleLoadAnim = s.bubbleLoad;
    board.nextBubbleAppearAnim = s.nextBubbleAppear;
    board.addScoreText = s.addScoreText;
}

SurvivalLevelManager* SurvivalScene::Parts::AfterBoard(Runtime& rt) {
    return rt.CreateGameObject("SurvivalLevelManager")->AddComponent<SurvivalLevelManager>();
}

}  // namespace zd
