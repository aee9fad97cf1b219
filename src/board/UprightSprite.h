#pragma once
#include "platform/Component.h"

namespace zd {

// Keeps its object unturned on screen whatever its parent's rotation: the flying shot carries
// the cannon's angle (it flies along its own up direction), but its picture and symbol stay
// upright, which a software renderer also draws much faster than a turned one.
class UprightSprite : public Component {
  protected:
    void Update() override;
};

}  // namespace zd
