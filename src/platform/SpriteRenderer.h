#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Sprite.h"

namespace zd {

// Draws a sprite at its object's transform, sorted by layer (SortingLayer) then order.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer() : Component(DrawKind::SPRITE) {}
    SpritePtr sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // The drawn bounds in world units: the axis-aligned box around the sprite as scaled and
    // rotated by its object's transform. Empty (at the object's position) without a sprite.
    Rect Bounds() const;
    // Extent of the drawn bounds along x and y.
    Vector2 DrawnSize() const {
        Rect b = Bounds();
        return {b.width, b.height};
    }
};

}  // namespace zd
