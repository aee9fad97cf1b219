/*
 * Pauses the puzzle board for the length of the intro and resumes it afterwards, unless the player
 * paused in between. Hold finds the board and keeps it; Release or Abandon ends the hold and
 * forgets it.
 */
#include "modes/GameSceneIntro.h"

#include "board/PuzzleBoard.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "shell/AudioManager.h"

namespace zd {

void GameSceneIntro::GameSceneLoaded() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMusic(AudioManager::BGMusicType::GAME);
}

void GameSceneIntro::Hold() {
    board = Runtime::Current().FindObjectOfType<PuzzleBoard>();
    playerPaused = false;
    if (!board) return;
    // Paused before subscribing, so a GamePaused raised by this call is not taken for the player's
    // own pause.
    board->PauseGame(false);
    pausedToken = board->GamePaused.Subscribe([this](bool paused) {
        if (paused) playerPaused = true;
    });
}

void GameSceneIntro::Release() {
    if (!board) return;
    // Unsubscribed before resuming, so the intro does not hear its own change.
    board->GamePaused.Unsubscribe(pausedToken);
    if (!playerPaused) board->ResumeGame(false);
    board = nullptr;
}

void GameSceneIntro::Abandon() {
    // The board may already be destroyed, so the pointer is only tested, not followed. Without a
    // board nothing was held, and the time scale is left alone.
    if (board) Time::SetTimeScale(1);
    board = nullptr;
}

}  // namespace zd
