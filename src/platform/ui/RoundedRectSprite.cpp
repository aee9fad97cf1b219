/*
 * Draws white rounded squares whose shape lies only in the alpha channel, and wraps them in
 * sprites kept in static maps until the program ends. Get and Outline clamp their arguments before
 * the lookup, so out-of-range requests share the sprite of the nearest allowed shape. MakeTexture
 * builds a new texture on each call.
 */
#include "platform/ui/RoundedRectSprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace zd {

TexturePtr RoundedRectSprite::MakeTexture(int radius) {
    radius = std::clamp(radius, 1, kMaxRadius);
    // Two corners of `radius` pixels plus a 2 pixel middle: radius 48 gives 98.
    const int size = 2 * radius + 2;
    // Every byte starts at 255, so the loop only has to write the alpha, the fourth byte of each
    // pixel.
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel centre to the nearest corner circle's centre; pixels
            // outside the corner squares are inside the shape.
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // For radius 48 the centre is clamped to 48..50. Pixel 0 (centre 0.5) measures from
            // 48, while pixel 48 (centre 48.5) keeps its own position and adds no distance on this
            // axis.
            float cx = std::clamp(px, r, static_cast<float>(size) - r);
            float cy = std::clamp(py, r, static_cast<float>(size) - r);
            float d = std::hypot(px - cx, py - cy);
            // A one pixel wide ramp smooths the edge: coverage is 1 half a pixel inside the
            // circle, 0.5 on it and 0 half a pixel outside.
            float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            rgba[static_cast<size_t>((y * size + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    auto texture = std::make_shared<Texture>("RoundedRect" + std::to_string(radius), size, size);
    texture->SetPixels(std::move(rgba));
    return texture;
}

SpritePtr RoundedRectSprite::Outline(int radius, int thickness) {
    radius = std::clamp(radius, 1, kMaxRadius);
    // Needs the clamped radius as its upper limit, so the radius must be clamped first.
    thickness = std::clamp(thickness, 1, radius);
    static std::map<std::pair<int, int>, SpritePtr> cache;
    // A missing key inserts a null sprite. The reference stays valid, and assigning to it below
    // fills the cache.
    SpritePtr& s = cache[{radius, thickness}];
    if (s) return s;
    const int size = 2 * radius + 2;
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
    const float r = static_cast<float>(radius), t = static_cast<float>(thickness);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float cx = std::clamp(px, r, static_cast<float>(size) - r);
            float cy = std::clamp(py, r, static_cast<float>(size) - r);
            // Distance inside the edge: 0 on it, growing inwards (the flat sides included).
            float inside = r - std::hypot(px - cx, py - cy);
            inside = std::min({inside, px, py, static_cast<float>(size) - px, static_cast<float>(size) - py});
            // One ramp for the outer edge times one for the inner. With thickness 4, the coverage
            // is 0.5 at depth 0, 1 at depth 2, 0.5 at depth 4 and 0 from 4.5 on.
            const float coverage =
                std::clamp(inside + 0.5f, 0.0f, 1.0f) * std::clamp(t - inside + 0.5f, 0.0f, 1.0f);
            rgba[static_cast<size_t>((y * size + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(coverage * 255));
        }
    const std::string name = "RoundedOutline" + std::to_string(radius) + "-" + std::to_string(thickness);
    auto texture = std::make_shared<Texture>(name, size, size);
    texture->SetPixels(std::move(rgba));
    s = Sprite::Create(name, texture, 100);
    return s;
}

SpritePtr RoundedRectSprite::Get(int radius) {
    radius = std::clamp(radius, 1, kMaxRadius);
    static std::map<int, SpritePtr> cache;
    SpritePtr& s = cache[radius];
    if (!s) s = Sprite::Create("RoundedRect" + std::to_string(radius), MakeTexture(radius), 100);
    return s;
}

}  // namespace zd
