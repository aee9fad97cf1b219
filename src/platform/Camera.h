#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace zd {

// An orthographic camera looking down the screen axis: it shows `orthographicSize` world units
// from the centre to the top edge, and as much width as the screen's aspect gives.
class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    // The first enabled camera of the scene.
    static Camera* Main();

    // Screen pixels (origin bottom-left) to world units, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    int PixelWidth() const;
    int PixelHeight() const;
};

}  // namespace zd
