#pragma once
#include "levels/SceneIntro.h"
#include "platform/Event.h"

namespace zd {

class PuzzleBoard;

// The intro of the two game scenes: the game music starts, and the puzzle board, if the scene
// has one, stands paused without pausing the music. The survival scene has no puzzle board, so
// there the intro only waits. A player who pauses during the intro keeps the game paused: the
// intro must not set game time running behind the pause overlay.
class GameSceneIntro : public SceneIntro {
  public:
    void GameSceneLoaded() override;
    void Hold() override;
    void Release() override;
    void Abandon() override;

  private:
    PuzzleBoard* board = nullptr;  // held; only touched while the intro runs
    Event<bool>::Token pausedToken = 0;
    bool playerPaused = false;
};

}  // namespace zd
