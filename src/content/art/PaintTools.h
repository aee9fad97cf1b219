#pragma once
#include <algorithm>
#include <cmath>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtShapes.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

// What every painter of the procedural art shares: colour mixing, the per-pixel loop, the
// light and the metals.
namespace zd::art {
using S = ArtShapes;

constexpr Color kWhite = Color::White();

// The colour helpers run several times per pixel; left to itself the compiler calls them.
[[gnu::always_inline]] inline Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
[[gnu::always_inline]] inline Color Mix(Color a, Color b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Grey(float v, float a = 1) {
    return {v, v, v, a};
}

// Runs f(x, y, p) for every pixel, p being the pixel centre in a piece's own units: origin at
// (originX, originY) pixels from the top-left corner, `unitPx` pixels per unit, y up.
template <class F>
void Paint(ArtCanvas& canvas, float originX, float originY, float unitPx, F f) {
    const float inv = 1.0f / unitPx;
    for (int y = 0; y < canvas.Height(); ++y) {
        const float py = (originY - (y + 0.5f)) * inv;
        for (int x = 0; x < canvas.Width(); ++x) f(x, y, Vector2{(x + 0.5f - originX) * inv, py});
    }
}

// A colour ramp of three stops: dark at t = 0, mid at t = 0.5, light at t = 1.
[[gnu::always_inline]] inline Color Ramp(Color dark, Color mid, Color light, float t) {
    return t < 0.5f ? Mix(dark, mid, S::SmoothStep(0.0f, 0.5f, t))
                    : Mix(mid, light, S::SmoothStep(0.5f, 1.0f, t));
}

// The light of every piece: from the top-left, in front of the screen.
constexpr float kLightX = -0.5f, kLightY = 0.62f, kLightZ = 0.6f;
inline float LightOn(float nx, float ny, float nz) {
    const float len = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    return (nx * kLightX + ny * kLightY + nz * kLightZ) / len;
}

// Metals and the ink outline the cannon, the aim star and the field's trim share.
struct Metal {
    Color light, base, dark;
};
constexpr Metal kSteel{{0.74f, 0.8f, 1.0f}, {0.38f, 0.42f, 0.8f}, {0.15f, 0.14f, 0.42f}};
constexpr Metal kGold{{1.0f, 0.96f, 0.72f}, {1.0f, 0.74f, 0.24f}, {0.66f, 0.36f, 0.08f}};
constexpr Color kInk{0.09f, 0.06f, 0.22f, 1};

}  // namespace zd::art
