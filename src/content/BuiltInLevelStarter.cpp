/*
 * Supplies the board with its level and its end-of-game overlays. Awake settles the level number,
 * Start hands over the grid, and between OnEnable and OnDisable the board's two end events are
 * answered with the matching overlay.
 */
#include "content/BuiltInLevelStarter.h"

#include "board/BubbleShooterBase.h"
#include "levels/LevelLoader.h"

namespace zd {

void BuiltInLevelStarter::Awake() {
    // Before the board's own set-up, which shows this number.
    if (LevelLoader* levels = LevelLoader::Instance(); levels && levels->levelToStart == 0)
        levels->levelToStart = 1;
}

void BuiltInLevelStarter::OnEnable() {
    if (!bubbleShooterBase) return;
    // The handlers capture this, so the tokens are kept for OnDisable to unsubscribe with.
    finishedToken =
        bubbleShooterBase->BubblesFinished.Subscribe([this] { bubbleShooterBase->SetGameWinUI(gameWinUI); });
    gameOverToken =
        bubbleShooterBase->GameOver.Subscribe([this] { bubbleShooterBase->SetGameOverUI(gameOverUI); });
}

void BuiltInLevelStarter::OnDisable() {
    if (!bubbleShooterBase) return;
    bubbleShooterBase->BubblesFinished.Unsubscribe(finishedToken);
    bubbleShooterBase->GameOver.Unsubscribe(gameOverToken);
}

void BuiltInLevelStarter::Start() {
    if (bubbleShooterBase) bubbleShooterBase->CreateLevel(level);
}

}  // namespace zd
