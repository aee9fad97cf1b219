#pragma once
#include <optional>
#include <string_view>

#include "board/SurvivalBoard.h"
#include "grid/LevelGrid.h"
#include "modes/ModeRules.h"

namespace zd {

class GameOverUISurvival;
class GameWinUISurvival;

// The referee of the survival scene. At scene start it fills the board with the saved board
// when a saved game is being continued, otherwise with a new random pattern; it counts the
// moves the board reports and, once the count has reached the setting, pushes a row in at the
// top at the next unsuccessful move; at the end of a game it raises the stored best score and
// binds the overlay buttons, every one of which starts a new survival game.
//
// Its scene start must run after the board's, which reloads the save it acts on.
class SurvivalLevelManager : public ModeRules<SurvivalBoard, GameWinUISurvival, GameOverUISurvival> {
  public:
    using MoveType = SurvivalBoard::MoveType;

    SurvivalLevelManager();

    // From the settings at scene start.
    int addBubblesAfterMoves = 0;

    // A new random grid of the board's size: the upper half in pairs of one colour along each
    // row (two neighbouring pairs never share one while there are two colours or more), the
    // lower half empty.
    LevelGrid GetLevel() const;
    // The saved board text ("t,t,...,t," row by row) as a grid of the board's size; nothing,
    // with one logged error, when it holds fewer values than cells, a value that is not a
    // decimal integer, or a type that is neither -1 nor one of the board's colours.
    std::optional<LevelGrid> GetCookieLevel(std::string_view bubbleType) const;
    // The same for a board of `rows` x `columns` in `colors` colours.
    static std::optional<LevelGrid> ParseBoardText(std::string_view bubbleType, int rows, int columns,
                                                   int colors);

    void OnBubblesFinished() override;
    void OnGameOver() override;

  protected:
    void Start() override;
    int MovesBeforePress() const override { return addBubblesAfterMoves; }
    void PressBoard(SurvivalBoard& board) override { board.AddBubblesAtTop(); }
};

}  // namespace zd
