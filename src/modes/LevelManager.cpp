#include "modes/LevelManager.h"

#include <optional>

#include "grid/LevelGrid.h"
#include "levels/LevelLoader.h"
#include "levels/LevelStars.h"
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
        WiringError("LevelManager: there is no level catalogue to name the puzzle scene.");
}

}  // namespace

// The base keeps this function as restartGame, so the pause overlay's restart and the retry button
// after a loss run the same code.
LevelManager::LevelManager() : ModeRules("LevelManager", ReloadPuzzleScene) {}

void LevelManager::Start() {
    if (BubbleShooterSettingsManager* settings = BubbleShooterSettingsManager::Instance())
        shiftBubblesDownAfterMoves = settings->PuzzleSettings().ShiftBubblesAfter();
    else
        WiringError("LevelManager: there are no game settings; the board is lowered after every miss.");

    if (!bubbleShooterBase) return;
    LevelLoader* levels = LevelLoader::Instance();
    if (!levels) {
        WiringError("LevelManager: there is no level catalogue to load the level from.");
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

void LevelManager::OnBubblesFinished() {
    // The winning shot bursts, and a burst is reported as a move when it starts: every shot of
    // the game has been counted.
    int stars = LevelStars::kMax;
    if (LevelLoader* levels = LevelLoader::Instance()) {
        levels->UnlockNextLevel();
        stars = levels->RecordWin(movesMade);
    }
    if (bubbleShooterBase) bubbleShooterBase->SetGameWinUI(gameWinUI);
    if (!gameWinUI) return;
    gameWinUI->SetStars(stars);
    gameWinUI->SetNextLvlBtnAction([] {
        PlayBtnSound();
        if (LevelLoader* levels = LevelLoader::Instance()) levels->StartNextLevel();
    });
}

void LevelManager::OnGameOver() {
    if (bubbleShooterBase) bubbleShooterBase->SetGameOverUI(gameOverUI);
    if (gameOverUI) gameOverUI->SetRetryBtnAction(restartGame);
}

}  // namespace zd
