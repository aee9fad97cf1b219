#pragma once
#include "platform/Component.h"

namespace zd {

// Keeps the designed play-field width visible on any screen shape: when its scene starts it
// enlarges the orthographic camera on its own object until `devWidth` world units fit across
// the screen. The camera is never made smaller.
class GameCamera : public Component {
  public:
    float devWidth = 6.4f;  // world units

  protected:
    void Start() override;
};

}  // namespace zd
