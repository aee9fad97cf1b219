#pragma once
#include "board/BubbleShooterBase.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace zd {

class GameOverUILevel;
class GameWinUILevel;

// The referee of the puzzle scene. At scene start it loads the chosen level into the board;
// it counts the moves the board reports and, once the count has reached the setting, lowers
// the board at the next unsuccessful move; on a win it unlocks the next level, and on a win, a
// loss or a pause it hands the overlay to the board's display and binds the buttons that lead
// on (next level, retry, restart).
//
// The handlers are attached to the board's events while this component is enabled, so the
// three references must be set before it is first enabled. Everything else lives in the
// board; a fresh scene (retry, restart, next level) starts a fresh counter.
class LevelManager : public Component {
  public:
    using MoveType = BubbleShooterBase::MoveType;

    // Scene wiring.
    BubbleShooterBase* bubbleShooterBase = nullptr;
    GameWinUILevel* gameWinUI = nullptr;
    GameOverUILevel* gameOverUI = nullptr;

    // From the settings at scene start.
    int shiftBubblesDownAfterMoves = 0;
    // Moves reported since the scene started or since the board was last lowered.
    int movesCounter = 0;

    void OnMoveMade(MoveType moveType);
    void OnBubblesFinished();
    void OnGameOver();
    void OnGamePaused(bool isPaused);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    // The board the handlers are attached to, kept so they come off the same one.
    BubbleShooterBase* attachedBoard = nullptr;
    Event<MoveType>::Token moveMadeToken = 0;
    Event<>::Token bubblesFinishedToken = 0;
    Event<>::Token gameOverToken = 0;
    Event<bool>::Token gamePausedToken = 0;
};

}  // namespace zd
