#pragma once
#include <vector>

#include "grid/HoneycombGrid.h"
#include "grid/Index2D.h"

namespace zd {

class BubbleShooterBoard;

// The bot's choice of a shot: every angle of the cannon's sector, a fraction of a degree apart,
// traced with the board's own flight and landing (BubbleShooterBoard::TraceShot), and the cell
// it lands in weighed on a copy of the grid: the largest burst with the most bubbles falling
// first, then a cell by bubbles of the same colour, high up; a lost shot or one that fills the
// last row comes last. Of the angles that reach the chosen cell the middle one is taken, the
// farthest from a neighbouring cell.
class ShotPlanner {
  public:
    struct Shot {
        bool found = false;  // false: no bubble loaded, or the board has no cells
        int type = -1;       // the loaded colour
        float angle = 0;     // degrees counter-clockwise from straight up
        bool lands = false;  // false: every angle loses the shot
        Index2D cell;
        int burst = 0;  // bubbles of the group that bursts (0 when none does)
        int falls = 0;  // bubbles that fall with it
        int value = 0;
    };

    Shot Plan(const BubbleShooterBoard& board, float maxRotation);

    static constexpr float kAngleStep = 0.5f;
    // Kept clear of the sector's edges, where the cannon refuses a finger.
    static constexpr float kEdgeMargin = 0.5f;

  private:
    struct Outcome {
        int value = 0;
        int burst = 0;
        int falls = 0;
    };
    Outcome Weigh(Index2D cell, int type, int lastRow);

    HoneycombGrid grid;
    std::vector<Index2D> group;
    std::vector<int> valueOfCell;  // by cell, weighed once per plan; kUnweighed until then
    std::vector<Outcome> outcomeOfCell;
};

}  // namespace zd
