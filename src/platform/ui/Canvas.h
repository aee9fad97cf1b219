#pragma once
#include "platform/Vector2.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

// A screen-space interface root. Its design is 576 x 1024 reference units; the canvas is
// scaled so that the whole design fits the window (portrait first) and is stretched in the
// other direction, so elements anchored to an edge stay on that edge. Canvas units: origin at
// the lower-left corner of the window, y up. Enabled root canvases are drawn by the
// "interface" draw pass in ascending sortingOrder (equal orders in the order they were
// enabled), each object's graphic before its children, later siblings on top. A canvas inside
// another canvas is drawn as part of the outer one.
class Canvas : public UiBehaviour {
  public:
    static constexpr float kReferenceWidth = 576;
    static constexpr float kReferenceHeight = 1024;

    int sortingOrder = 0;

    // Window pixels per canvas unit for a window of this size.
    static float ScaleFactor(int screenWidth, int screenHeight);
    // The canvas size in canvas units for a window of this size.
    static Vector2 CanvasSize(int screenWidth, int screenHeight);

    float ScaleFactor() const;
    Vector2 Size() const;
    // Screen pixels (origin bottom-left, as Input gives them) to canvas units.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    // Not inside another enabled canvas.
    bool IsRootCanvas() const;

    Role UiRole() const override { return Role::CANVAS; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zd
