#include "content/art/FieldPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/PaintTools.h"

namespace zd::art {
namespace {
// Scrambles the bits so that neighbouring seeds give unrelated values; unsigned arithmetic makes
// the overflow in the products wrap.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
float Hash01(uint32_t v) {
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return (Hash(v) & 0xFFFFFF) / 16777216.0f;
}

// A bar with a bevel across it: `t` runs 0..1 from the lit edge to the shaded one.
Color Bevel(float t, float pixelsAcross) {
    const Color light{0.62f, 0.66f, 0.98f, 1};
    const Color face{0.3f, 0.31f, 0.66f, 1};
    const Color shade{0.12f, 0.1f, 0.32f, 1};
    // Narrow bars get a relatively wider bevel: 50 pixels give 0.05 + 0.12 = 0.17. The cap of 0.3
    // keeps the lit and shaded edges from meeting.
    const float edge = std::min(0.3f, 2.5f / std::max(pixelsAcross, 1.0f) + 0.12f);
    Color c = face;
    c = Mix(c, light, S::SmoothStep(edge, 0.0f, t));
    c = Mix(c, shade, S::SmoothStep(1 - edge, 1.0f, t));
    // A fine gold inlay down the middle.
    const float inlay = std::clamp(
        1.5f - std::fabs(t - 0.5f) * pixelsAcross / std::max(1.0f, pixelsAcross * 0.07f), 0.0f, 1.0f);
    // The gold pales towards the lit side: the blend is 0.8 at t = 0.4, 0.4 in the middle and 0
    // from t = 0.6.
    return Mix(c, Mix(kGold.base, kGold.light, 0.4f - (t - 0.5f) * 4), inlay * 0.9f);
}
}  // namespace

void DrawBackground(ArtCanvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    const Color top = Color::FromBytes(28, 22, 66);
    const Color middle = Color::FromBytes(40, 44, 104);
    const Color bottom = Color::FromBytes(30, 86, 128);
    // A faint vignette keeps the eye on the middle of the field.
    std::vector<float> vignette(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) / w * 2 - 1;
        vignette[static_cast<size_t>(x)] = 1 - 0.16f * u * u * u * u;
    }
    for (int y = 0; y < h; ++y) {
        const float t = (y + 0.5f) / h;
        const Color row = t < 0.55f ? Mix(top, middle, S::SmoothStep(0, 0.55f, t))
                                    : Mix(middle, bottom, S::SmoothStep(0.55f, 1, t));
        for (int x = 0; x < w; ++x) canvas.Set(x, y, Scale(row, vignette[static_cast<size_t>(x)]), 1);
    }
    // Out-of-focus lights, more of them high up; placed in units of the width so the pattern
    // keeps its shape at any size.
    const float unit = static_cast<float>(w);
    const float aspect = static_cast<float>(h) / w;
    const Color tints[3] = {{0.75f, 0.85f, 1.0f, 1}, {1.0f, 0.8f, 0.95f, 1}, {0.7f, 1.0f, 0.95f, 1}};
    for (uint32_t i = 0; i < 26; ++i) {
        const float cx = Hash01(i * 4 + 1);
        const float cy = aspect * Hash01(i * 4 + 2) * Hash01(i * 4 + 2);
        const float radius = 0.025f + 0.09f * Hash01(i * 4 + 3) * Hash01(i * 4 + 3);
        const float strength = 0.035f + 0.06f * Hash01(i * 4 + 4);
        const Color tint = tints[i % 3];
        // The soft edge reaches past the radius by half its blur (0.175 of the radius and a
        // pixel and a half): painting stops beyond that, not at the radius, or a large picture
        // shows each light cut by a square.
        const float reach = radius * 1.2f + 2.0f / unit;
        const int x0 = std::max(0, static_cast<int>(std::floor((cx - reach) * unit)));
        const int x1 = std::min(w, static_cast<int>(std::ceil((cx + reach) * unit)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor((cy - reach) * unit)));
        const int y1 = std::min(h, static_cast<int>(std::ceil((cy + reach) * unit)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vector2 p{(x + 0.5f) / unit - cx, (y + 0.5f) / unit - cy};
                const float d = S::Circle(p, radius);
                // A soft disc with a slightly brighter rim, like a lens.
                const float disc = S::Soft(d, radius * 0.35f + 1.5f / unit);
                const float rim =
                    S::Soft(std::fabs(d + radius * 0.08f) - radius * 0.04f, radius * 0.12f + 1.5f / unit);
                canvas.Blend(x, y, tint, strength * (disc + rim * 0.6f));
            }
    }
}

void DrawWall(ArtCanvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    std::vector<Color> across(static_cast<size_t>(w));
    // The profile depends on x alone, so one row is computed and repeated.
    for (int x = 0; x < w; ++x) across[static_cast<size_t>(x)] = Bevel((x + 0.5f) / w, static_cast<float>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.Set(x, y, across[static_cast<size_t>(x)], 1);
}

void DrawCeiling(ArtCanvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    for (int y = 0; y < h; ++y) {
        // Here t runs downwards, which puts the lit edge on top.
        const Color c = Bevel((y + 0.5f) / h, static_cast<float>(h));
        for (int x = 0; x < w; ++x) canvas.Set(x, y, c, 1);
    }
}

void DrawBurstParticle(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    Paint(canvas, n * 0.5f, n * 0.5f, n * 0.5f, [&](int x, int y, Vector2 p) {
        const float r = S::Length(p);
        // Past the rim the squared glow would rise again and the rays would turn negative.
        if (r >= 1) return;
        const float glow = (1 - r) * (1 - r);
        const float core = S::Soft(r - 0.32f, 0.3f);
        // Four thin rays make it glint as it spins.
        const float rays = (std::exp(-std::fabs(p.x) * 22) + std::exp(-std::fabs(p.y) * 22)) * (1 - r);
        // The terms overlap at the centre, where glow and rays alone reach about 1.9, hence the
        // cap.
        canvas.Set(x, y, kWhite, std::min(1.0f, glow * 0.7f + core * 0.85f + rays * 0.6f));
    });
}

}  // namespace zd::art
