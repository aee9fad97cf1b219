#pragma once
#include "platform/ui/UiBehaviour.h"

namespace zd {

// Clips the object's children (drawing and pointer hits) to its rectangle. A scroll view's
// viewport clips without one.
class RectMask2D : public UiBehaviour {
  public:
    Role UiRole() const override { return Role::RECT_MASK; }
};

}  // namespace zd
