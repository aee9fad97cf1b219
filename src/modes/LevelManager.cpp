#include "modes/LevelManager.h"

#include <optional>

#include "grid/LevelGrid.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameWinUILevel.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

// The same level again from its start: levelToStart is left as it is.
void ReloadPuzzleScene() {
    PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance())
        levels->RestartLevel();
    else
        Log::Error("LevelManager: there is no level catalogue to name the puzzle scene.");
}

}  // namespace

void LevelManager::OnEnable() {
    if (!bubbleShooterBase) {
        Log::Error("LevelManager: there is no board to follow.");
        return;
    }
    attachedBoard = bubbleShooterBase;
    moveMadeToken = attachedBoard->MoveMade.Subscribe([this](MoveType t) { OnMoveMade(t); });
    bubblesFinishedToken = attachedBoard->BubblesFinished.Subscribe([this] { OnBubblesFinished(); });
    gameOverToken = attachedBoard->GameOver.Subscribe([this] { OnGameOver(); });
    gamePausedToken = attachedBoard->GamePaused.Subscribe([this](bool paused) { OnGamePaused(paused); });
}

void LevelManager::OnDisable() {
    if (!attachedBoard) return;
    // The board may already be gone when the scene is torn down.
    if (!attachedBoard->IsDestroyed()) {
        attachedBoard->MoveMade.Unsubscribe(moveMadeToken);
        attachedBoard->BubblesFinished.Unsubscribe(bubblesFinishedToken);
        attachedBoard->GameOver.Unsubscribe(gameOverToken);
        attachedBoard->GamePaused.Unsubscribe(gamePausedToken);
    }
    attachedBoard = nullptr;
}

void LevelManager::Start() {
    if (BubbleShooterSettingsManager* settings = BubbleShooterSettingsManager::Instance())
        shiftBubblesDownAfterMoves = settings->PuzzleSettings().ShiftBubblesAfter();
    else
        Log::Error("LevelManager: there are no game settings; the board is lowered after every miss.");

    if (!bubbleShooterBase) return;
    LevelLoader* levels = LevelLoader::Instance();
    if (!levels) {
        Log::Error("LevelManager: there is no level catalogue to load the level from.");
        return;
    }
    const std::optional<LevelGrid> grid = levels->LoadLevel(levels->levelToStart, false);
    if (!grid) {
        // The board stays empty; say why, or a bad --level or a lost catalogue looks like a
        // blank level.
        const int total = levels->TotalLevels();
        Log::Error(
            total == 0
                ? "LevelManager: the level catalogue is missing or has no levels; the board stays empty."
                : "LevelManager: there is no level " + std::to_string(levels->levelToStart) +
                      "; the catalogue has levels 1 to " + std::to_string(total) +
                      ". The board stays empty.");
    }
    bubbleShooterBase->CreateLevel(grid ? &*grid : nullptr);
}

void LevelManager::OnMoveMade(MoveType moveType) {
    ++movesCounter;
    if (moveType == MoveType::UNSUCCESSFUL && movesCounter >= shiftBubblesDownAfterMoves) {
        if (bubbleShooterBase) bubbleShooterBase->ShiftBubblesDown();
        movesCounter = 0;
    }
}

void LevelManager::OnBubblesFinished() {
    if (LevelLoader* levels = LevelLoader::Instance()) levels->UnlockNextLevel();
    if (bubbleShooterBase) bubbleShooterBase->SetGameWinUI(gameWinUI);
    if (!gameWinUI) return;
    gameWinUI->SetNextLvlBtnAction([] {
        PlayBtnSound();
        if (LevelLoader* levels = LevelLoader::Instance()) levels->StartNextLevel();
    });
}

void LevelManager::OnGameOver() {
    if (bubbleShooterBase) bubbleShooterBase->SetGameOverUI(gameOverUI);
    if (gameOverUI) gameOverUI->SetRetryBtnAction(ReloadPuzzleScene);
}

void LevelManager::OnGamePaused(bool isPaused) {
    if (!isPaused || !bubbleShooterBase) return;
    bubbleShooterBase->SetPauseUI(ReloadPuzzleScene);
}

}  // namespace zd
