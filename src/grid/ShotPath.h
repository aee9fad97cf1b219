#pragma once
#include <algorithm>
#include <cmath>

#include "grid/CellType.h"
#include "grid/GridGeometry.h"
#include "grid/GridShape.h"
#include "grid/Index2D.h"

namespace zd {

// The walls and the ceiling a shot flies between, as their inner edges, and the shot's half
// size. A missing wall is at infinity; without a ceiling only a bubble stops the shot.
struct ShotArena {
    float leftEdge = -INFINITY;
    float rightEdge = INFINITY;
    bool hasCeiling = false;
    float ceiling = 0;
    float halfWidth = 0;
    float halfHeight = 0;
};

// A flying shot: its centre, and its angle in degrees (0 straight up, positive turning
// counter-clockwise), so that it flies along (-sin a, cos a).
struct ShotState {
    GridPoint position;
    float angle = 0;
};

enum class ShotStop { FLYING, CEILING, BUBBLE };

struct ShotFrame {
    bool rebounded = false;  // the angle was mirrored at a wall
    ShotStop stop = ShotStop::FLYING;
};

// The move of one frame: `distance` along the angle; then one wall at most, the left one first:
// a shot reaching a wall's inner edge has its angle negated and is put back against that edge;
// then a shot reaching the ceiling is put right under it and stops.
ShotFrame MoveShot(ShotState& shot, float distance, const ShotArena& arena);

// Whether a shot centred at `point` touches a bubble in play: whether its circle meets a
// bubble's, both of radius `radius` (touching counts).
template <class Cells>
bool TouchesBubble(GridPoint point, float radius, const GridGeometry& geometry, const GridShape& shape,
                   const Cells& cells) {
    // Rows more than two radii away cannot be touched; a row's margin keeps rounding out of it.
    int firstRow = 0, lastRow = shape.rows - 1;
    if (geometry.rowHeight != 0) {
        const float reach = std::fabs(2 * radius / geometry.rowHeight) + 1;
        const float at = (geometry.first.y - point.y) / geometry.rowHeight;
        const float lo = at - reach, hi = at + reach;
        if (lo == lo && hi == hi) {  // otherwise every row is tested
            const float past = static_cast<float>(shape.rows);
            firstRow = std::max(firstRow, static_cast<int>(std::floor(std::clamp(lo, -1.0f, past))));
            lastRow = std::min(lastRow, static_cast<int>(std::ceil(std::clamp(hi, -1.0f, past))));
        }
    }
    for (int i = firstRow; i <= lastRow; ++i)
        for (int j = 0; j < shape.columns; ++j)
            if (IsBubble(cells.Type(Index2D{i, j})) &&
                CirclesMeet(point, radius, geometry.CellCentre(shape, {i, j}), radius))
                return true;
    return false;
}

// One frame of a shot's flight: the move, then the ceiling, then contact with a bubble. The
// board's flight runs this every frame, so a traced path and a real shot cannot disagree.
template <class Cells>
ShotFrame StepShot(ShotState& shot, float distance, const ShotArena& arena, const GridGeometry& geometry,
                   const GridShape& shape, const Cells& cells) {
    ShotFrame frame = MoveShot(shot, distance, arena);
    if (frame.stop == ShotStop::FLYING &&
        TouchesBubble(shot.position, arena.halfWidth, geometry, shape, cells))
        frame.stop = ShotStop::BUBBLE;
    return frame;
}

// Where a shot goes: the points where it touched a wall, where it came to rest, and the cell it
// lands in.
struct ShotPath {
    static constexpr int kMaxKeptRebounds = 8;
    GridPoint start;
    GridPoint rebounds[kMaxKeptRebounds]{};  // the first ones, in order
    int reboundCount = 0;                    // all of them, also those not kept
    GridPoint stop;                          // where it came to rest, or was after the last step
    ShotStop stoppedBy = ShotStop::FLYING;   // FLYING: still in flight after `maxSteps`
    int steps = 0;
    bool lands = false;  // a landing cell was found (see LandingCell)
    Index2D cell;
};

// The flight of a shot that moves `stepLength` every frame (its speed times the frame time),
// frame by frame as the board flies it, for at most `maxSteps` frames. Allocates nothing.
template <class Cells>
ShotPath TraceShot(ShotState shot, float stepLength, int maxSteps, const ShotArena& arena,
                   const GridGeometry& geometry, const GridShape& shape, const Cells& cells) {
    ShotPath path;
    path.start = shot.position;
    while (path.steps < maxSteps && path.stoppedBy == ShotStop::FLYING) {
        const ShotFrame frame = StepShot(shot, stepLength, arena, geometry, shape, cells);
        ++path.steps;
        if (frame.rebounded) {
            if (path.reboundCount < ShotPath::kMaxKeptRebounds)
                path.rebounds[path.reboundCount] = shot.position;
            ++path.reboundCount;
        }
        path.stoppedBy = frame.stop;
    }
    path.stop = shot.position;
    if (path.stoppedBy != ShotStop::FLYING)
        path.lands = LandingCell(geometry, shape, cells, path.stop, path.cell);
    return path;
}

}  // namespace zd
