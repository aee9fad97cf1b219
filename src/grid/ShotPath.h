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

// The move of one step: `distance` along the angle; then one wall at most, the left one first:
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

// A shot flies in fixed steps of game time, as many in a frame as the frame's time holds, so
// its path is the same at any frame rate and a trace in these steps is the flight itself: the
// aim guide, the bot and the shot agree however uneven the frames are.
inline constexpr float kShotStepSeconds = 1.0f / 240.0f;

// The frame time a flight has still to fly, carried from frame to frame.
struct ShotClock {
    double owedSteps = 0;
    // The whole steps that `seconds` more make due.
    int Advance(float seconds) {
        if (!(seconds > 0)) return 0;
        owedSteps += static_cast<double>(seconds) / static_cast<double>(kShotStepSeconds);
        // Frames of exactly n steps (1/60 s is four) fly n, though their float length is a hair short.
        const double due = std::floor(owedSteps + 1e-3);
        owedSteps = std::max(0.0, owedSteps - due);
        return static_cast<int>(std::min(due, 1e6));
    }
};

// One step of a shot's flight: the move, then the ceiling, then contact with a bubble. The
// board's flight and a trace run the same steps, so a traced path and a real shot cannot
// disagree.
template <class Cells>
ShotFrame StepShot(ShotState& shot, float distance, const ShotArena& arena, const GridGeometry& geometry,
                   const GridShape& shape, const Cells& cells) {
    ShotFrame frame = MoveShot(shot, distance, arena);
    if (frame.stop == ShotStop::FLYING &&
        TouchesBubble(shot.position, arena.halfWidth, geometry, shape, cells))
        frame.stop = ShotStop::BUBBLE;
    return frame;
}

// Up to `steps` steps of a flight, stopping at the ceiling or a bubble; `rebounded` tells
// whether any of them met a wall. A frame too short for a step (or paused) still stops a shot
// that rests against the ceiling or a bubble where it is; it turns nothing at a wall, where the
// last step left the shot touching.
template <class Cells>
ShotFrame FlyShot(ShotState& shot, int steps, float stepLength, const ShotArena& arena,
                  const GridGeometry& geometry, const GridShape& shape, const Cells& cells) {
    if (steps <= 0) {
        ShotArena noWalls = arena;
        noWalls.leftEdge = -INFINITY;
        noWalls.rightEdge = INFINITY;
        return StepShot(shot, 0, noWalls, geometry, shape, cells);
    }
    ShotFrame flown;
    for (int k = 0; k < steps && flown.stop == ShotStop::FLYING; ++k) {
        const ShotFrame step = StepShot(shot, stepLength, arena, geometry, shape, cells);
        flown.rebounded = flown.rebounded || step.rebounded;
        flown.stop = step.stop;
    }
    return flown;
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
    int steps = 0;                           // of kShotStepSeconds each
    bool lands = false;                      // a landing cell was found (see LandingCell)
    Index2D cell;
};

// The flight of a shot that moves `stepLength` every step (its speed times kShotStepSeconds),
// step by step as the board flies it, for at most `maxSteps` steps. Allocates nothing.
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
