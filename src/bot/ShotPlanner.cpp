/*
 * Picks the bot's shot by sweeping the cannon's angles, tracing each on the board and scoring the
 * cell it ends in. Plan takes a fresh copy of the grid and resets the per-cell tables, then calls
 * Weigh at most once for each landing cell. Weigh tries the bubble on that shared copy and takes
 * it back, so every cell is judged against the same position. Neighbouring angles with the same
 * ending are merged into runs, and the best run supplies the shot.
 */
#include "bot/ShotPlanner.h"

#include <algorithm>
#include <cmath>

#include "board/Bubble.h"
#include "board/BubbleShooterBoard.h"
#include "grid/CellType.h"
#include "grid/ShotPath.h"

namespace zd {
namespace {
// Must stay below every value a cell or a lost shot can get: it marks cells not yet weighed and
// lets the first real run beat the empty choice.
constexpr int kUnweighed = -1000000;
constexpr int kFillsLastRow = -100000;  // ends the game
constexpr int kLost = -50000;           // a wasted move
constexpr int kBurst = 100000;
}  // namespace

ShotPlanner::Outcome ShotPlanner::Weigh(Index2D cell, int type, int lastRow) {
    Outcome outcome;
    // Checked before the grid is touched, and even for a cell where the bubble would complete a
    // group. Its value lies below kLost, so wasting the shot is preferred.
    if (cell.i >= lastRow) {
        outcome.value = kFillsLastRow;
        return outcome;
    }
    grid.SetType(cell, type);
    // The type is set first so that the search sees the shot as landed. The result is copied so
    // that it does not depend on storage the later search may reuse.
    const std::span<const Index2D> found = grid.FindGroup(cell);
    group.assign(found.begin(), found.end());
    if (group.size() >= 3) {
        // Marking the group as removed lets the next search find what hangs loose without it. A
        // group of 4 with 3 falls is worth 100110, while a mere pair in row 5 gets 195.
        for (Index2D c : group) grid.SetRemoved(c, true);
        outcome.burst = static_cast<int>(group.size());
        outcome.falls = static_cast<int>(grid.FindFloatingGroups().Cells().size());
        grid.ResetRemoved();
        // As the survival board scores them: 20 a burst bubble, 10 a fallen one.
        outcome.value = kBurst + 20 * outcome.burst + 10 * outcome.falls;
    } else {
        // A future group, high up and away from the last row.
        outcome.value = 100 * static_cast<int>(group.size()) - cell.i;
    }
    // Without this, cells weighed later would see a bubble that was never shot.
    grid.SetType(cell, kEmptyCell);
    return outcome;
}

ShotPlanner::Shot ShotPlanner::Plan(const BubbleShooterBoard& board, float maxRotation) {
    Shot best;
    const Bubble* loaded = board.PlayerBubble();
    const int type = loaded ? loaded->BubbleType() : kEmptyCell;
    if (!IsBubble(type) || board.numberOfRows <= 0 || board.numberOfColumns <= 0) return best;

    grid = HoneycombGrid(board.GetBubbleTypes(), board.RowOffset());
    const GridShape& shape = grid.Shape();
    const size_t cells = static_cast<size_t>(shape.Cells());
    valueOfCell.assign(cells, kUnweighed);
    outcomeOfCell.assign(cells, Outcome{});
    group.reserve(cells);

    // A maxRotation of 60 gives a limit of 59.5 and 119 steps to each side. Below the margin only
    // straight up is tried.
    const float limit = std::max(0.0f, maxRotation - kEdgeMargin);
    const int steps = static_cast<int>(std::floor(limit / kAngleStep));
    // Runs of neighbouring angles that end alike: the best run wins, the longer one on a tie.
    struct Run {
        // `last` below `first` means an empty run, which close() skips.
        int first = 0, last = -1;
        bool lands = false;
        Index2D cell;
        int value = kUnweighed;
    };
    Run current, chosen;
    const auto close = [&] {
        if (current.last < current.first) return;
        const int length = current.last - current.first;
        if (current.value > chosen.value ||
            (current.value == chosen.value && length > chosen.last - chosen.first))
            chosen = current;
    };
    for (int k = -steps; k <= steps; ++k) {
        const float angle = static_cast<float>(k) * kAngleStep;
        const ShotPath path = board.TraceShot(angle);
        const bool lands = path.lands && shape.Contains(path.cell);
        int value = kLost;
        if (lands) {
            const size_t at = static_cast<size_t>(path.cell.i) * static_cast<size_t>(shape.columns) +
                              static_cast<size_t>(path.cell.j);
            if (valueOfCell[at] == kUnweighed) {
                outcomeOfCell[at] = Weigh(path.cell, type, shape.rows - 1);
                valueOfCell[at] = outcomeOfCell[at].value;
            }
            value = valueOfCell[at];
        }
        // Lost angles join whatever cell they report. A cell reached from two separate ranges of
        // angles makes two runs, so their middle is never taken across the gap.
        const bool same = current.last >= current.first && current.lands == lands &&
                          (!lands || (current.cell.i == path.cell.i && current.cell.j == path.cell.j));
        if (!same) {
            close();
            current = Run{k, k, lands, path.cell, value};
        } else {
            current.last = k;
        }
    }
    // The loop closes a run only when the next one begins, so the last run is closed here.
    close();
    if (chosen.last < chosen.first) return best;

    best.found = true;
    best.type = type;
    // The middle may fall between two traced angles: steps 10 to 13 give 5.75 degrees.
    best.angle = static_cast<float>(chosen.first + chosen.last) / 2.0f * kAngleStep;
    best.lands = chosen.lands;
    best.cell = chosen.cell;
    best.value = chosen.value;
    if (chosen.lands) {
        const Outcome& o =
            outcomeOfCell[static_cast<size_t>(chosen.cell.i) * static_cast<size_t>(shape.columns) +
                          static_cast<size_t>(chosen.cell.j)];
        best.burst = o.burst;
        best.falls = o.falls;
    }
    return best;
}

}  // namespace zd
