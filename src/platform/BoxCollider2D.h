#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace zd {

// A box shape in the object's local units; only its size is read by the game.
class BoxCollider2D : public Component {
  public:
    Vector2 size{1, 1};
    Vector2 offset;
};

}  // namespace zd
