#pragma once
#include <string>
#include <string_view>

#include "board/BubbleShooterBoard.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Log.h"

namespace zd {

// What the referees of the two modes share. While enabled they follow the board's events; they
// count the moves it reports and, once the count has reached the mode's setting, press the board
// (lower it, or push a row in) at the next unsuccessful move; a pause binds the pause overlay's
// restart to the mode's restart. The mode says how the board is pressed, after how many moves,
// and where a win and a loss lead.
//
// The handlers are attached to the board's events while this component is enabled, so the
// board must be set before it is first enabled.
template <class Board, class WinUI, class OverUI>
class ModeRules : public Component {
  public:
    using MoveType = BubbleShooterBoard::MoveType;

    // Scene wiring.
    Board* bubbleShooterBase = nullptr;
    WinUI* gameWinUI = nullptr;
    OverUI* gameOverUI = nullptr;

    // Moves reported since the scene started or since the board was last pressed.
    int movesCounter = 0;
    // Every move reported since the scene started (a move that loses the game is not).
    int movesMade = 0;

    void OnMoveMade(MoveType moveType) {
        ++movesCounter;
        ++movesMade;
        if (moveType == MoveType::UNSUCCESSFUL && movesCounter >= MovesBeforePress()) {
            if (bubbleShooterBase) PressBoard(*bubbleShooterBase);
            movesCounter = 0;
        }
    }
    virtual void OnBubblesFinished() = 0;
    virtual void OnGameOver() = 0;
    void OnGamePaused(bool isPaused) {
        if (!isPaused || !bubbleShooterBase) return;
        bubbleShooterBase->SetPauseUI(restartGame);
    }

  protected:
    // `name` opens the logged errors; `restart` starts the mode's game again (button sound
    // included) and is what the pause overlay's restart leads to.
    ModeRules(std::string_view name, void (*restart)()) : restartGame(restart), rulesName(name) {}

    void OnEnable() override {
        if (!bubbleShooterBase) {
            WiringError(std::string(rulesName) + ": there is no board to follow.");
            return;
        }
        attachedBoard = bubbleShooterBase;
        moveMadeToken = attachedBoard->MoveMade.Subscribe([this](MoveType t) { OnMoveMade(t); });
        bubblesFinishedToken = attachedBoard->BubblesFinished.Subscribe([this] { OnBubblesFinished(); });
        gameOverToken = attachedBoard->GameOver.Subscribe([this] { OnGameOver(); });
        gamePausedToken = attachedBoard->GamePaused.Subscribe([this](bool paused) { OnGamePaused(paused); });
    }

    void OnDisable() override {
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

    // The mode's setting: how many moves pass before a miss presses the board.
    virtual int MovesBeforePress() const = 0;
    virtual void PressBoard(Board& board) = 0;

    void (*const restartGame)();

  private:
    const std::string_view rulesName;
    // The board the handlers are attached to, kept so they come off the same one.
    Board* attachedBoard = nullptr;
    Event<MoveType>::Token moveMadeToken = 0;
    Event<>::Token bubblesFinishedToken = 0;
    Event<>::Token gameOverToken = 0;
    Event<bool>::Token gamePausedToken = 0;
};

}  // namespace zd
