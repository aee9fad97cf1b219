#pragma once
#include "platform/Sprite.h"

namespace zd {

// White rounded rectangles with smooth edges, made once per radius and shared, for sliced
// panels and buttons (colour them with the image's colour).
class RoundedRectSprite {
  public:
    // The radius UiImage::SetRoundedRect uses: large enough to stay smooth when scaled up.
    static constexpr int kRadius = 48;
    static constexpr int kMaxRadius = 256;

    // A (2 * radius + 2) pixel square sprite; its borders are `radius` pixels wide. The radius
    // is clamped to 1..kMaxRadius.
    static SpritePtr Get(int radius);
    // The same shape's outline, `thickness` pixels wide inside its edge (clamped to 1..radius);
    // slice it like the filled one.
    static SpritePtr Outline(int radius, int thickness);
    // The pixels themselves (RGBA, top-down rows), for tests and other shapes.
    static TexturePtr MakeTexture(int radius);
};

}  // namespace zd
