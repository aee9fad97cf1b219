#pragma once
#include "platform/Component.h"

namespace zd {

class Camera;

// Keeps the designed play-field width visible on any screen shape: when its scene starts it
// enlarges the orthographic camera on its own object until `devWidth` world units fit across
// the screen. The camera is never made smaller than it was designed. When the screen changes
// shape later (a resized window, a phone turned or split), the fit is made again from the
// designed size.
class GameCamera : public Component {
  public:
    float devWidth = 6.4f;  // world units

  protected:
    void Start() override;
    void Update() override;

  private:
    void Fit();
    Camera* camera = nullptr;
    float designedSize = 0;
    int fittedWidth = 0, fittedHeight = 0;
};

}  // namespace zd
