/*
 * Moves a shot one straight step, then corrects its position against the side walls and the
 * ceiling.
 */
#include "grid/ShotPath.h"

#include <numbers>

namespace zd {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

// Out of line, so that every caller runs the same compiled arithmetic.
ShotFrame MoveShot(ShotState& shot, float distance, const ShotArena& arena) {
    ShotFrame frame;
    const float a = shot.angle * kDegToRad;
    const float dx = -std::sin(a), dy = std::cos(a);
    GridPoint p{shot.position.x + dx * distance, shot.position.y + dy * distance};
    // With the edge at -3 and a half width of 0.5, a step to x = -2.6 is put back to -2.5 and an
    // angle of 30 becomes -30.
    if (p.x - arena.halfWidth <= arena.leftEdge) {
        shot.angle = -shot.angle;
        p.x = arena.leftEdge + arena.halfWidth;
        frame.rebounded = true;
    } else if (p.x + arena.halfWidth >= arena.rightEdge) {
        shot.angle = -shot.angle;
        p.x = arena.rightEdge - arena.halfWidth;
        frame.rebounded = true;
    }
    // Tested apart from the walls, so one frame can both rebound and stop.
    if (arena.hasCeiling && p.y + arena.halfHeight >= arena.ceiling) {
        p.y = arena.ceiling - arena.halfHeight;
        frame.stop = ShotStop::CEILING;
    }
    shot.position = p;
    return frame;
}

}  // namespace zd
