#pragma once
#include "board/PuzzleBoard.h"
#include "modes/ModeRules.h"

namespace zd {

class GameOverUILevel;
class GameWinUILevel;

// The referee of the puzzle scene. At scene start it loads the chosen level into the board;
// it counts the moves the board reports and, once the count has reached the setting, lowers
// the board at the next unsuccessful move; on a win it unlocks the next level, and on a win, a
// loss or a pause it hands the overlay to the board's display and binds the buttons that lead
// on (next level, retry, restart).
//
// Everything else lives in the board; a fresh scene (retry, restart, next level) starts a fresh
// counter.
class LevelManager : public ModeRules<PuzzleBoard, GameWinUILevel, GameOverUILevel> {
  public:
    using MoveType = PuzzleBoard::MoveType;

    LevelManager();

    // From the settings at scene start.
    int shiftBubblesDownAfterMoves = 0;

    void OnBubblesFinished() override;
    void OnGameOver() override;

  protected:
    void Start() override;
    int MovesBeforePress() const override { return shiftBubblesDownAfterMoves; }
    void PressBoard(PuzzleBoard& board) override { board.ShiftBubblesDown(); }
};

}  // namespace zd
