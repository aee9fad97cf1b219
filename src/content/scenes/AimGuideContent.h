#pragma once

namespace zd {

class AimGuide;
class BubbleShooterBoard;
struct BoardTemplates;
class Runtime;

// The game scenes' aim guide, shown as the player's setting says (off unless switched on in the
// settings). Made after the cannon, so that each frame it traces the angle the cannon has just
// been given.
AimGuide* AddAimGuide(Runtime& rt, const BoardTemplates& templates, BubbleShooterBoard* board);

}  // namespace zd
