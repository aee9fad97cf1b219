/*
 * Works out a sprite's world bounding box from its size, pivot and object transform.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zd {

Rect SpriteRenderer::Bounds() const {
    const Transform& t = GetTransform();
    Vector3 pos = t.Position();
    if (!sprite) return {pos.x, pos.y, 0, 0};
    Vector2 size = sprite->WorldSize();
    Vector3 scale = t.LossyScale();
    // Mirroring by a negative scale must not give a negative size.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    // The pivot moves the picture's centre away from the object's position.
    Vector2 centreOffset{(0.5f - sprite->pivot.x) * w, (0.5f - sprite->pivot.y) * h};
    float a = t.Rotation() * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    Vector2 centre{pos.x + centreOffset.x * c - centreOffset.y * s,
                   pos.y + centreOffset.x * s + centreOffset.y * c};
    // Projects the turned rectangle's sides onto each axis: 4 by 2 at 90 degrees becomes 2 by 4.
    float bw = std::fabs(w * c) + std::fabs(h * s);
    float bh = std::fabs(w * s) + std::fabs(h * c);
    return {centre.x - bw / 2, centre.y - bh / 2, bw, bh};
}

}  // namespace zd
