#include "content/art/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtShapes.h"
#include "content/art/BubblePalette.h"
#include "platform/Log.h"

namespace zd {
namespace {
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
Color Grey(float v, float a = 1) {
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
float LightOn(float nx, float ny, float nz) {
    const float len = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    return (nx * kLightX + ny * kLightY + nz * kLightZ) / len;
}

// ---- Bubbles --------------------------------------------------------------------------------

struct BubbleLook {
    Color base;
    Color light;  // where the light falls
    Color dark;   // turned away from the light
    Color deep;   // the outline and the inner edge
    bool hasSymbol = false;
    BubbleSymbol symbol = BubbleSymbol::HEART;
};

BubbleLook LookOf(Color base) {
    BubbleLook look;
    look.base = base;
    look.light = Mix(base, kWhite, 0.5f);
    // Squaring deepens the colour without greying it: yellow shades to amber, cyan to teal.
    look.dark = Scale({base.r * base.r, base.g * base.g, base.b * base.b, 1}, 0.78f);
    // The outline leans to a warm purple so light colours keep a rich edge.
    look.deep = Mix(Scale(look.dark, 0.55f), Color{0.34f, 0.06f, 0.24f, 1}, 0.25f);
    return look;
}

void DrawBubble(ArtCanvas& canvas, const BubbleLook& look) {
    const float n = static_cast<float>(canvas.Width());
    const float radiusPx = std::max(n * 0.5f - 0.5f, 0.5f);
    const float outlinePx = std::max(1.0f, 0.045f * radiusPx);
    const float glyphScale = 0.52f;
    const float shadowBlurPx = std::max(1.2f, 0.06f * radiusPx);
    const float glyphStrokePx = std::max(0.8f, 0.035f * radiusPx);
    const Vector2 shadowOffset{0.035f, -0.06f};
    const S::Turn highlightTilt(-42);
    const Vector2 highlightAt{-0.35f, 0.47f};
    const float highlightBlurPx = 0.06f * radiusPx + 1.0f;

    Paint(canvas, n * 0.5f, n * 0.5f, radiusPx, [&](int x, int y, Vector2 p) {
        const float r = S::Length(p);
        const float edge = S::Coverage((r - 1) * radiusPx);
        if (edge <= 0) return;
        const float rc = std::min(r, 1.0f);
        const float nz = std::sqrt(1 - rc * rc);
        const float ndl = LightOn(p.x, p.y, nz);

        Color c = Ramp(look.dark, look.base, look.light, std::clamp((ndl + 0.3f) / 1.25f, 0.0f, 1.0f));
        // The glass thickens towards the edge, most on the side away from the light.
        c = Mix(c, look.deep,
                S::SmoothStep(0.7f, 1.0f, r) * (0.3f + 0.3f * std::clamp(-ndl + 0.3f, 0.0f, 1.0f)));
        // Light bounced back up into the lower right of the rim.
        if (r > 0.01f) {
            const float toward = std::clamp((p.x - p.y) / (r * 1.41421356f), 0.0f, 1.0f);
            const float band = S::SmoothStep(0.72f, 0.86f, r) * (1 - S::SmoothStep(0.88f, 0.95f, r));
            c = Mix(c, look.light, band * toward * toward * 0.6f);
        }
        c = Mix(c, look.deep, std::clamp(r * radiusPx - (radiusPx - outlinePx), 0.0f, 1.0f) * 0.85f);

        if (look.hasSymbol && r < 0.72f) {
            const float d = ArtGlyphs::Symbol(look.symbol, p / glyphScale) * glyphScale * radiusPx;
            const float ds =
                ArtGlyphs::Symbol(look.symbol, (p - shadowOffset) / glyphScale) * glyphScale * radiusPx;
            c = Mix(c, look.deep, S::Soft(ds, shadowBlurPx * 2) * 0.5f);
            c = Mix(c, look.deep, S::Coverage(d - glyphStrokePx) * 0.55f);
            const float shade = ArtGlyphs::SymbolShade(look.symbol, p / glyphScale);
            const Color glyph = Mix(Scale(kWhite, shade), Mix(kWhite, look.light, 0.6f), (0.1f - p.y) * 0.5f);
            c = Mix(c, glyph, S::Coverage(d) * 0.97f);
        }

        // The window reflected on the glass, and a small sparkle below it.
        if (S::Length(p - highlightAt) < 0.42f + highlightBlurPx / radiusPx) {
            const Vector2 hp = highlightTilt(p - highlightAt);
            const float dh = S::Ellipse(hp, {0.38f, 0.21f});
            const float hv = std::clamp(0.5f + hp.y * 2.5f, 0.0f, 1.0f);
            c = Mix(c, kWhite, S::Soft(dh * radiusPx, highlightBlurPx) * (0.12f + 0.8f * hv * hv));
        }
        c = Mix(c, kWhite, S::Soft(S::Circle(p - Vector2{-0.56f, 0.5f}, 0.075f) * radiusPx, 1.2f) * 0.75f);
        canvas.Set(x, y, c, edge);
    });
}

// ---- Cannon ---------------------------------------------------------------------------------

struct Metal {
    Color light, base, dark;
};
constexpr Metal kSteel{{0.74f, 0.8f, 1.0f}, {0.38f, 0.42f, 0.8f}, {0.15f, 0.14f, 0.42f}};
constexpr Metal kGold{{1.0f, 0.96f, 0.72f}, {1.0f, 0.74f, 0.24f}, {0.66f, 0.36f, 0.08f}};
constexpr Color kInk{0.09f, 0.06f, 0.22f, 1};

// A cylinder lying along y, its normal across x given by nx in -1..1.
Color Cylinder(const Metal& m, float nx) {
    nx = std::clamp(nx, -1.0f, 1.0f);
    const float ndl = LightOn(nx, 0.15f, std::sqrt(1 - nx * nx));
    Color c = Ramp(m.dark, m.base, m.light, std::clamp((ndl + 0.35f) / 1.3f, 0.0f, 1.0f));
    // A narrow specular stripe on the lit side.
    return Mix(c, kWhite, S::SmoothStep(0.16f, 0.0f, std::fabs(nx + 0.45f)) * 0.55f);
}

void DrawCannon(ArtCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width());
    const float px = w;  // pixels per unit
    const float outline = std::max(1.0f, 0.022f * w) / w;
    const float half = outline * 0.5f;
    const float hubR = 0.44f;
    const float socketR = 0.345f;

    Paint(canvas, w * 0.5f, canvas.Height() * (2.0f / 3.0f), w, [&](int x, int y, Vector2 p) {
        // Barrel: a slight taper up to the muzzle ring.
        const float halfW = 0.29f - 0.035f * std::clamp(p.y / 0.8f, 0.0f, 1.0f);
        const float barrel = S::Box(p - Vector2{0, 0.42f}, {halfW, 0.42f}, 0.04f);
        const float muzzle = S::Box(p - Vector2{0, 0.85f}, {0.315f, 0.1f}, 0.06f);
        const float hub = S::Circle(p, hubR);
        const float cover = S::Coverage((S::Union(S::Union(barrel, muzzle), hub) - half) * px);
        if (cover <= 0) return;

        // Each part is inked round its edge, then painted over, back to front.
        Color c = kInk;
        if (const float k = S::Coverage((barrel + half) * px); k > 0) {
            Color steel = Cylinder(kSteel, p.x / halfW);
            steel =
                Mix(steel, Cylinder(kGold, p.x / halfW), S::Coverage((std::fabs(p.y - 0.6f) - 0.035f) * px));
            // The hub's shadow falls onto the barrel's foot.
            steel = Mix(steel, kSteel.dark,
                        S::SmoothStep(0.62f, 0.44f, S::Length(p - Vector2{0.03f, -0.04f})) * 0.6f);
            c = Mix(c, steel, k);
        }
        c = Mix(c, kInk, S::Coverage((muzzle - half) * px));
        if (const float k = S::Coverage((muzzle + half) * px); k > 0) {
            Color gold = Cylinder(kGold, p.x / 0.315f);
            gold = Mix(gold, kGold.dark, S::SmoothStep(0.02f, 0.0f, std::fabs(p.y - 0.85f)) * 0.35f);
            c = Mix(c, gold, k);
        }
        c = Mix(c, kInk, S::Coverage((hub - half) * px));
        if (const float k = S::Coverage((hub + half) * px); k > 0) {
            const float len = S::Length(p);
            // A gold ring, rounded like a torus, around a dark socket.
            const float across = std::clamp((len - socketR) / (hubR - socketR) * 2 - 1, -1.0f, 1.0f);
            const Vector2 dir = len > 1e-4f ? p / len : Vector2{0, 1};
            const float nz = std::sqrt(std::max(0.0f, 1 - across * across));
            const float ndl = LightOn(dir.x * across, dir.y * across, nz);
            const Color ring =
                Ramp(kGold.dark, kGold.base, kGold.light, std::clamp((ndl + 0.3f) / 1.3f, 0.0f, 1.0f));
            // The socket is a bowl: its far wall catches the light, the near wall is dark.
            const float rs = std::min(len / socketR, 1.0f);
            const float bowl = LightOn(-p.x / socketR, -p.y / socketR, std::sqrt(1 - rs * rs) + 0.2f);
            const Color socket = Ramp(Scale(kSteel.dark, 0.45f), kSteel.dark, kSteel.base,
                                      std::clamp(bowl * 0.9f + 0.35f, 0.0f, 1.0f));
            Color hubColor = Mix(ring, kInk, S::Coverage((std::fabs(len - socketR) - half) * px));
            hubColor = Mix(hubColor, socket, S::Coverage((len - socketR + half) * px));
            c = Mix(c, hubColor, k);
        }
        canvas.Set(x, y, c, cover);
    });
}

void DrawCannonBase(ArtCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width());
    const float px = w;
    const float half = std::max(1.0f, 0.014f * w) / w * 0.5f;
    // Origin at the pivot, 0.2 of the height below the top.
    Paint(canvas, w * 0.5f, canvas.Height() * 0.2f, w, [&](int x, int y, Vector2 p) {
        const Vector2 stand[4] = {{-0.3f, 0.07f}, {0.3f, 0.07f}, {0.46f, -0.36f}, {-0.46f, -0.36f}};
        const float shape = S::Polygon(p, stand) - 0.025f;
        const float cover = S::Coverage((shape - half) * px);
        if (cover <= 0) return;
        // A front face lit from above, a bevelled top edge, a gold trim near the foot.
        const float t = std::clamp((p.y + 0.36f) / 0.45f, 0.0f, 1.0f);
        Color face = Ramp(kSteel.dark, kSteel.base, Mix(kSteel.base, kSteel.light, 0.6f), t * 0.9f);
        face = Mix(face, Scale(kSteel.dark, 0.8f), S::SmoothStep(-0.1f, 0.45f, p.x) * 0.35f);
        face = Mix(face, kSteel.light, S::Coverage((std::fabs(p.y - 0.05f) - 0.012f) * px) * 0.7f);
        const float trim = S::Coverage((std::fabs(p.y + 0.27f) - 0.03f) * px);
        face = Mix(face, Ramp(kGold.dark, kGold.base, kGold.light, 0.75f - p.x), trim);
        // Two rivets on the face, lit from the top-left.
        for (float side : {-1.0f, 1.0f}) {
            const Vector2 rp = p - Vector2{side * 0.35f, -0.14f};
            const float rivet = S::Circle(rp, 0.03f);
            if (rivet > 0.02f) continue;
            const Color head = Ramp(kGold.dark, kGold.base, kGold.light, 0.5f + (rp.y - rp.x) * 12);
            face = Mix(face, kInk, S::Coverage((rivet - half) * px) * 0.8f);
            face = Mix(face, head, S::Coverage((rivet + half) * px));
        }
        canvas.Set(x, y, Mix(kInk, face, S::Coverage((shape + half) * px)), cover);
    });
}

// ---- Aim -------------------------------------------------------------------------------------

void DrawAimArrow(ArtCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width());
    const float px = w;
    Paint(canvas, w * 0.5f, static_cast<float>(canvas.Height()), w, [&](int x, int y, Vector2 p) {
        // Nothing but the glow reaches farther than 0.11 from the dots and the chevron.
        if (p.y < 1.3f || p.y > 3.85f || std::fabs(p.x) > (p.y < 2.85f ? 0.25f : 0.55f)) return;
        float d = 10;
        float alpha = 0;
        // Dots growing towards the head, then the head.
        for (int i = 0; i < 4; ++i) {
            const float cy = 1.55f + 0.38f * i;
            const float di = S::Circle(p - Vector2{0, cy}, 0.07f + 0.016f * i);
            if (di < d) {
                d = di;
                alpha = 0.55f + 0.13f * i;
            }
        }
        // A bold chevron: it reads as a direction even when turned.
        const float arrow = S::Union(S::Segment(p, {-0.3f, 3.2f}, {0, 3.58f}, 0.12f),
                                     S::Segment(p, {0.3f, 3.2f}, {0, 3.58f}, 0.12f));
        if (arrow < d) {
            d = arrow;
            alpha = 1;
        }
        const float glow = S::Soft(d, 0.22f) * 0.22f;
        const float a = std::max(S::Coverage(d * px) * alpha, glow);
        canvas.Set(x, y, kWhite, a);
    });
}

void DrawAimStar(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    const float px = n * 0.5f;
    const float half = std::max(1.0f, 0.03f * px) / px * 0.5f;
    Paint(canvas, n * 0.5f, n * 0.5f, px, [&](int x, int y, Vector2 p) {
        const Vector2 q = p + Vector2{0, 0.06f};
        const float star = S::Star5(q, 0.8f, 0.5f) - 0.07f;
        Color c{1.0f, 0.97f, 0.82f, 1};
        const float outer = S::Coverage((star - half) * px);
        const float a = std::max(S::Soft(star, 0.36f) * 0.45f, outer);
        if (a <= 0) return;
        if (outer > 0) {
            // Each arm is folded along its ridge: the half turned to the light is paler.
            const float sector = 6.2831853f / 5;
            const float ang = std::atan2(q.y, q.x) - 1.5707963f;
            const float local = ang - sector * std::round(ang / sector);
            const float arm = ang - local + 1.5707963f;
            const float facing = std::cos(arm - 2.2f) * 0.3f + (local > 0 ? 0.3f : -0.12f);
            const Color face = Ramp(kGold.dark, kGold.base, kGold.light,
                                    std::clamp(0.55f + facing + q.y * 0.15f, 0.0f, 1.0f));
            c = Mix(c, Scale(kGold.dark, 0.7f), outer);
            c = Mix(c, face, S::Coverage((star + half) * px));
        }
        canvas.Set(x, y, c, a);
    });
}

// ---- Field -----------------------------------------------------------------------------------

uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
float Hash01(uint32_t v) {
    return (Hash(v) & 0xFFFFFF) / 16777216.0f;
}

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
        const int x0 = std::max(0, static_cast<int>((cx - radius) * unit) - 2);
        const int x1 = std::min(w, static_cast<int>((cx + radius) * unit) + 3);
        const int y0 = std::max(0, static_cast<int>((cy - radius) * unit) - 2);
        const int y1 = std::min(h, static_cast<int>((cy + radius) * unit) + 3);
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

// A bar with a bevel across it: `t` runs 0..1 from the lit edge to the shaded one.
Color Bevel(float t, float pixelsAcross) {
    const Color light{0.62f, 0.66f, 0.98f, 1};
    const Color face{0.3f, 0.31f, 0.66f, 1};
    const Color shade{0.12f, 0.1f, 0.32f, 1};
    const float edge = std::min(0.3f, 2.5f / std::max(pixelsAcross, 1.0f) + 0.12f);
    Color c = face;
    c = Mix(c, light, S::SmoothStep(edge, 0.0f, t));
    c = Mix(c, shade, S::SmoothStep(1 - edge, 1.0f, t));
    // A fine gold inlay down the middle.
    const float inlay = std::clamp(
        1.5f - std::fabs(t - 0.5f) * pixelsAcross / std::max(1.0f, pixelsAcross * 0.07f), 0.0f, 1.0f);
    return Mix(c, Mix(kGold.base, kGold.light, 0.4f - (t - 0.5f) * 4), inlay * 0.9f);
}

void DrawWall(ArtCanvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    std::vector<Color> across(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) across[static_cast<size_t>(x)] = Bevel((x + 0.5f) / w, static_cast<float>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.Set(x, y, across[static_cast<size_t>(x)], 1);
}

void DrawCeiling(ArtCanvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    for (int y = 0; y < h; ++y) {
        const Color c = Bevel((y + 0.5f) / h, static_cast<float>(h));
        for (int x = 0; x < w; ++x) canvas.Set(x, y, c, 1);
    }
}

void DrawBurstParticle(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    Paint(canvas, n * 0.5f, n * 0.5f, n * 0.5f, [&](int x, int y, Vector2 p) {
        const float r = S::Length(p);
        if (r >= 1) return;
        const float glow = (1 - r) * (1 - r);
        const float core = S::Soft(r - 0.32f, 0.3f);
        // Four thin rays make it glint as it spins.
        const float rays = (std::exp(-std::fabs(p.x) * 22) + std::exp(-std::fabs(p.y) * 22)) * (1 - r);
        canvas.Set(x, y, kWhite, std::min(1.0f, glow * 0.7f + core * 0.85f + rays * 0.6f));
    });
}

// ---- Interface -------------------------------------------------------------------------------

struct Shaded {
    Color color;
    float cover;
};

// Paints a piece made of rounded boxes centred on the canvas, in pixel units with the origin at
// the centre. Between x = -straight and +straight every box is cut straight across, so a row
// does not change there: `shade(p)` runs once per row for that middle and per pixel elsewhere.
template <class F>
void PaintRows(ArtCanvas& canvas, float straight, F shade) {
    const float cx = canvas.Width() * 0.5f, cy = canvas.Height() * 0.5f;
    for (int y = 0; y < canvas.Height(); ++y) {
        const float py = cy - (y + 0.5f);
        // Pixels xa..xb-1 lie within the straight middle.
        int xa = canvas.Width() / 2, xb = xa;
        if (straight > 0) {
            xa = std::max(0, static_cast<int>(std::floor(cx - straight - 0.5f)) + 1);
            xb = std::min(canvas.Width(), static_cast<int>(std::ceil(cx + straight - 0.5f)));
        }
        if (xb > xa) {
            const Shaded middle = shade(Vector2{0, py});
            if (middle.cover > 0) canvas.SetSpan(y, xa, xb, middle.color, middle.cover);
        }
        for (int x = 0; x < canvas.Width(); ++x) {
            if (x == xa && xb > xa) x = xb;
            if (x >= canvas.Width()) break;
            const Shaded s = shade(Vector2{x + 0.5f - cx, py});
            if (s.cover > 0) canvas.Set(x, y, s.color, s.cover);
        }
    }
}

void DrawPanel(ArtCanvas& canvas, float cornerPx) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float radius = std::min({cornerPx * 0.9f, w * 0.5f, h * 0.5f});
    const float border = std::max(2.0f, std::round(cornerPx * 0.3f));
    PaintRows(canvas, w * 0.5f - 0.5f - radius - 1, [&](Vector2 p) -> Shaded {
        const float d = S::Box(p, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, radius);
        const float cover = S::Coverage(d);
        if (cover <= 0) return {{}, 0};
        const float v = (h * 0.5f - p.y) / h;  // 0 top .. 1 bottom
        // The border is bevelled: lit along the top, darker towards the bottom.
        Color c = Grey(0.66f - 0.16f * v);
        const float inner = d + border;
        // Face: a gentle gradient, a lit lip under the top border, a shadow inside the bottom.
        Color face = Grey(1.0f - 0.09f * v);
        face = Mix(face, Grey(0.86f),
                   S::SmoothStep(0.75f, 1.0f, v) * S::SmoothStep(-border * 1.5f, 0.0f, inner));
        c = Mix(c, face, S::Coverage(inner));
        // A thin dark seam between border and face, and a bright line along the top of the border.
        c = Mix(c, Grey(0.42f), S::Coverage(std::fabs(inner) - 0.6f) * 0.6f);
        c = Mix(c, Grey(0.9f), S::Coverage(std::fabs(d + 1.2f) - 0.5f) * (1 - v) * 0.6f);
        return {c, cover};
    });
}

// A raised button: `outer` is the whole shape, `face` the pressable top; both distances in pixels.
Color RaisedButton(float outer, float face, float v, float glossDistance) {
    Color c = Grey(0.6f);                                        // the lip below the face
    c = Mix(c, Grey(0.42f), 1 - S::Coverage(outer + 1.6f));      // a dark outline
    Color top = Grey(0.97f - 0.2f * std::clamp(v, 0.0f, 1.0f));  // v: 0 top .. 1 bottom of the face
    top = Mix(top, Grey(1.0f), S::Coverage(glossDistance) * 0.7f);
    return Mix(c, top, S::Coverage(face));
}

void DrawButton(ArtCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float lip = std::max(2.0f, std::round(h * 0.1f));
    const float inset = std::max(1.5f, h * 0.035f);
    const float radius = h * 0.42f;
    const Vector2 fc{0, lip * 0.5f};
    const Vector2 fh{w * 0.5f - 0.5f - inset, h * 0.5f - 0.5f - inset - lip * 0.5f};
    const Vector2 gh{fh.x - radius * 0.45f, fh.y * 0.42f};
    const float straight = std::min({w * 0.5f - 0.5f - radius, fh.x - (radius - inset), gh.x - gh.y}) - 1;
    PaintRows(canvas, straight, [&](Vector2 p) -> Shaded {
        const float outer = S::Box(p, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, radius);
        const float cover = S::Coverage(outer);
        if (cover <= 0) return {{}, 0};
        const float face = S::Box(p - fc, fh, radius - inset);
        const float v = (fc.y + fh.y - p.y) / (2 * fh.y);
        const float gloss = S::Box(p - Vector2{0, fc.y + fh.y * 0.45f}, gh, gh.y);
        return {RaisedButton(outer, face, v, gloss), cover};
    });
}

void DrawCircleButton(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    const float lip = std::max(2.0f, std::round(n * 0.07f));
    const float inset = std::max(1.5f, n * 0.03f);
    const float r = n * 0.5f - 0.5f;
    Paint(canvas, n * 0.5f, n * 0.5f, 1, [&](int x, int y, Vector2 p) {
        const float outer = S::Circle(p, r);
        const float cover = S::Coverage(outer);
        if (cover <= 0) return;
        const float faceR = r - inset - lip * 0.5f;
        const Vector2 fc{0, lip * 0.5f};
        const float face = S::Circle(p - fc, faceR);
        const float v = (fc.y + faceR - p.y) / (2 * faceR);
        const float gloss = S::Ellipse(p - Vector2{0, fc.y + faceR * 0.48f}, {faceR * 0.68f, faceR * 0.4f});
        canvas.Set(x, y, RaisedButton(outer, face, v, gloss), cover);
    });
}

// Paints the white glyph whose distance field, in pixels, is `field(x, y)` over the pixels
// [x0, x1) x [y0, y1). Most of a glyph is plainly inside or outside: one distance at a block's
// centre settles the whole block when the edge is farther than the block's half diagonal (with
// a margin, as a few of the fields are only close to true distances); other blocks are split.
template <class Field>
void PaintGlyph(ArtCanvas& canvas, const Field& field, int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const float reach = 0.5f * std::hypot(float(x1 - x0), float(y1 - y0)) * 1.25f + 1;
    const float d = field((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    if (d > reach) return;
    if (d < -reach) {
        for (int y = y0; y < y1; ++y) canvas.SetSpan(y, x0, x1, kWhite, 1);
        return;
    }
    if (x1 - x0 <= 4 && y1 - y0 <= 4) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float cover = S::Coverage(field(x + 0.5f, y + 0.5f));
                if (cover > 0) canvas.Set(x, y, kWhite, cover);
            }
        return;
    }
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    PaintGlyph(canvas, field, x0, y0, xm, ym);
    PaintGlyph(canvas, field, xm, y0, x1, ym);
    PaintGlyph(canvas, field, x0, ym, xm, y1);
    PaintGlyph(canvas, field, xm, ym, x1, y1);
}

void DrawIcon(ArtCanvas& canvas, UiIcon icon) {
    const float half = canvas.Width() * 0.5f;
    auto field = [&](float x, float y) {
        return ArtGlyphs::Icon(icon, {(x - half) / half, (half - y) / half}) * half;
    };
    const int size = canvas.Width(), block = 32;
    for (int y0 = 0; y0 < size; y0 += block)
        for (int x0 = 0; x0 < size; x0 += block)
            PaintGlyph(canvas, field, x0, y0, std::min(size, x0 + block), std::min(size, y0 + block));
}

const char* IconName(UiIcon icon) {
    static const char* const names[kUiIconCount] = {
        "pause", "play", "home",     "restart",   "next", "back",     "share", "star",
        "sound", "mute", "music-on", "music-off", "lock", "settings", "swap",  "close"};
    return names[static_cast<int>(icon) % kUiIconCount];
}

// `largest` is lower than kMaxPixels for the pieces whose height is a multiple of their width.
int CheckedSize(int size, const char* what, int largest = ProceduralArt::kMaxPixels) {
    if (size >= 1 && size <= largest) return size;
    Log::Error(std::string("ProceduralArt: ") + what + " of " + std::to_string(size) +
               " pixels is out of range 1.." + std::to_string(largest) + "; clamped.");
    return std::clamp(size, 1, largest);
}

int PixelsFor(float worldSize, float pixelsPerUnit, const char* what) {
    const float px = worldSize * pixelsPerUnit;
    if (!(px >= 0.5f)) {
        Log::Error(std::string("ProceduralArt: ") + what + " would be under one pixel; drawn at one.");
        return 1;
    }
    // Past the limit, the size check that follows logs and clamps it.
    return static_cast<int>(std::lround(std::min(px, ProceduralArt::kMaxPixels * 2.0f)));
}

}  // namespace

template <class Draw>
TexturePtr ProceduralArt::Cached(Kind kind, int variant, int width, int height, int extra, Draw draw) {
    const Key key{kind, variant, width, height, extra};
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    ArtCanvas canvas(width, height);
    std::string name = draw(canvas);
    TexturePtr texture = canvas.ToTexture(name + "@" + std::to_string(width) + "x" + std::to_string(height));
    textures.emplace(key, texture);
    return texture;
}

TexturePtr ProceduralArt::Bubble(int type, int sizePx) {
    if (type < 0 || type >= BubblePalette::kCount) {
        BubblePalette::Get(type);  // logs the bad type
        return GameOverBubble(sizePx);
    }
    const int n = CheckedSize(sizePx, "a bubble");
    return Cached(Kind::BUBBLE, type, n, n, 0, [type](ArtCanvas& c) {
        const BubbleColor& color = BubblePalette::Get(type);
        BubbleLook look = LookOf(color.color);
        look.hasSymbol = true;
        look.symbol = color.symbol;
        DrawBubble(c, look);
        return "bubble-" + std::string(color.code);
    });
}

TexturePtr ProceduralArt::GameOverBubble(int sizePx) {
    const int n = CheckedSize(sizePx, "a bubble");
    return Cached(Kind::GAME_OVER_BUBBLE, 0, n, n, 0, [](ArtCanvas& c) {
        const Color32 g = BubblePalette::kGameOverGrey;
        BubbleLook look = LookOf(Color::FromBytes(g.r, g.g, g.b));
        look.dark = Color::FromBytes(78, 80, 94);
        look.deep = Color::FromBytes(48, 48, 60);
        DrawBubble(c, look);
        return std::string("bubble-game-over");
    });
}

TexturePtr ProceduralArt::CountdownBubble(int sizePx) {
    const int n = CheckedSize(sizePx, "a bubble");
    return Cached(Kind::COUNTDOWN_BUBBLE, 0, n, n, 0, [](ArtCanvas& c) {
        BubbleLook look;
        look.base = Color::FromBytes(226, 232, 255);
        look.light = kWhite;
        look.dark = Color::FromBytes(150, 160, 214);
        look.deep = Color::FromBytes(84, 86, 150);
        DrawBubble(c, look);
        return std::string("bubble-countdown");
    });
}

TexturePtr ProceduralArt::Cannon(int widthPx) {
    const int w = CheckedSize(widthPx, "the cannon", ProceduralArt::kMaxPixels * 2 / 3);
    const int h = static_cast<int>(std::lround(w * 1.5f));
    return Cached(Kind::CANNON, 0, w, h, 0, [](ArtCanvas& c) {
        DrawCannon(c);
        return std::string("cannon");
    });
}

TexturePtr ProceduralArt::CannonBase(int widthPx) {
    const int w = CheckedSize(widthPx, "the cannon base");
    const int h = std::max(1, static_cast<int>(std::lround(w * 0.5f)));
    return Cached(Kind::CANNON_BASE, 0, w, h, 0, [](ArtCanvas& c) {
        DrawCannonBase(c);
        return std::string("cannon-base");
    });
}

TexturePtr ProceduralArt::AimArrow(int widthPx) {
    const int w = CheckedSize(widthPx, "the aim arrow", ProceduralArt::kMaxPixels / 4);
    return Cached(Kind::AIM_ARROW, 0, w, w * 4, 0, [](ArtCanvas& c) {
        DrawAimArrow(c);
        return std::string("aim-arrow");
    });
}

TexturePtr ProceduralArt::AimStar(int sizePx) {
    const int n = CheckedSize(sizePx, "the aim star");
    return Cached(Kind::AIM_STAR, 0, n, n, 0, [](ArtCanvas& c) {
        DrawAimStar(c);
        return std::string("aim-star");
    });
}

TexturePtr ProceduralArt::Background(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "the background"), h = CheckedSize(heightPx, "the background");
    return Cached(Kind::BACKGROUND, 0, w, h, 0, [](ArtCanvas& c) {
        DrawBackground(c);
        return std::string("background");
    });
}

TexturePtr ProceduralArt::Wall(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "a wall"), h = CheckedSize(heightPx, "a wall");
    return Cached(Kind::WALL, 0, w, h, 0, [](ArtCanvas& c) {
        DrawWall(c);
        return std::string("wall");
    });
}

TexturePtr ProceduralArt::Ceiling(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "the ceiling"), h = CheckedSize(heightPx, "the ceiling");
    return Cached(Kind::CEILING, 0, w, h, 0, [](ArtCanvas& c) {
        DrawCeiling(c);
        return std::string("ceiling");
    });
}

TexturePtr ProceduralArt::BurstParticle(int sizePx) {
    const int n = CheckedSize(sizePx, "a burst particle");
    return Cached(Kind::BURST_PARTICLE, 0, n, n, 0, [](ArtCanvas& c) {
        DrawBurstParticle(c);
        return std::string("burst-particle");
    });
}

TexturePtr ProceduralArt::Panel(int widthPx, int heightPx, int cornerPx) {
    const int w = CheckedSize(widthPx, "a panel"), h = CheckedSize(heightPx, "a panel");
    const int corner = std::clamp(cornerPx, 1, std::max(1, std::min(w, h) / 2));
    return Cached(Kind::PANEL, 0, w, h, corner, [corner](ArtCanvas& c) {
        DrawPanel(c, static_cast<float>(corner));
        return std::string("panel");
    });
}

TexturePtr ProceduralArt::Button(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "a button"), h = CheckedSize(heightPx, "a button");
    return Cached(Kind::BUTTON, 0, std::max(w, h), h, 0, [](ArtCanvas& c) {
        DrawButton(c);
        return std::string("button");
    });
}

TexturePtr ProceduralArt::CircleButton(int sizePx) {
    const int n = CheckedSize(sizePx, "a round button");
    return Cached(Kind::CIRCLE_BUTTON, 0, n, n, 0, [](ArtCanvas& c) {
        DrawCircleButton(c);
        return std::string("circle-button");
    });
}

TexturePtr ProceduralArt::Icon(UiIcon icon, int sizePx) {
    const int n = CheckedSize(sizePx, "an icon");
    return Cached(Kind::ICON, static_cast<int>(icon), n, n, 0, [icon](ArtCanvas& c) {
        DrawIcon(c, icon);
        return std::string("icon-") + IconName(icon);
    });
}

SpritePtr ProceduralArt::CachedSprite(TexturePtr texture, float worldWidth, Vector2 pivot) {
    const float ppu = texture->Width() / worldWidth;
    uint32_t bits;
    std::memcpy(&bits, &ppu, sizeof bits);
    const auto key = std::make_tuple(texture->Id(), bits);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    SpritePtr sprite = Sprite::Create(texture->name, texture, ppu, pivot);
    sprites.emplace(key, sprite);
    return sprite;
}

namespace {
bool ValidWorldSize(float size, const char* what) {
    if (size > 0 && std::isfinite(size)) return true;
    Log::Error(std::string("ProceduralArt: ") + what + " needs a positive world size.");
    return false;
}
}  // namespace

SpritePtr ProceduralArt::BubbleSprite(int type, float diameter, float pixelsPerUnit) {
    if (!ValidWorldSize(diameter, "a bubble sprite")) diameter = kBubbleDiameter;
    return CachedSprite(Bubble(type, PixelsFor(diameter, pixelsPerUnit, "a bubble")), diameter, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::GameOverBubbleSprite(float diameter, float pixelsPerUnit) {
    if (!ValidWorldSize(diameter, "a bubble sprite")) diameter = kBubbleDiameter;
    return CachedSprite(GameOverBubble(PixelsFor(diameter, pixelsPerUnit, "a bubble")), diameter,
                        {0.5f, 0.5f});
}

SpritePtr ProceduralArt::CountdownBubbleSprite(float diameter, float pixelsPerUnit) {
    if (!ValidWorldSize(diameter, "a bubble sprite")) diameter = kCountdownDiameter;
    return CachedSprite(CountdownBubble(PixelsFor(diameter, pixelsPerUnit, "a bubble")), diameter,
                        {0.5f, 0.5f});
}

SpritePtr ProceduralArt::CannonSprite(float width, float pixelsPerUnit) {
    if (!ValidWorldSize(width, "the cannon sprite")) width = kCannonWidth;
    return CachedSprite(Cannon(PixelsFor(width, pixelsPerUnit, "the cannon")), width, kCannonPivot);
}

SpritePtr ProceduralArt::CannonBaseSprite(float width, float pixelsPerUnit) {
    if (!ValidWorldSize(width, "the cannon base sprite")) width = kCannonBaseWidth;
    return CachedSprite(CannonBase(PixelsFor(width, pixelsPerUnit, "the cannon base")), width,
                        kCannonBasePivot);
}

SpritePtr ProceduralArt::AimArrowSprite(float length, float pixelsPerUnit) {
    if (!ValidWorldSize(length, "the aim arrow sprite")) length = kAimArrowLength;
    const float width = length / 4;
    return CachedSprite(AimArrow(PixelsFor(width, pixelsPerUnit, "the aim arrow")), width, kAimArrowPivot);
}

SpritePtr ProceduralArt::AimStarSprite(float size, float pixelsPerUnit) {
    if (!ValidWorldSize(size, "the aim star sprite")) size = kAimStarSize;
    return CachedSprite(AimStar(PixelsFor(size, pixelsPerUnit, "the aim star")), size, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::BackgroundSprite(Vector2 size, float pixelsPerUnit) {
    if (!ValidWorldSize(size.x, "the background sprite") || !ValidWorldSize(size.y, "the background sprite"))
        size = {6.4f, 11.4f};
    return CachedSprite(Background(PixelsFor(size.x, pixelsPerUnit, "the background"),
                                   PixelsFor(size.y, pixelsPerUnit, "the background")),
                        size.x, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::WallSprite(Vector2 size, float pixelsPerUnit) {
    if (!ValidWorldSize(size.x, "a wall sprite") || !ValidWorldSize(size.y, "a wall sprite"))
        size = {kWallThickness, 10};
    return CachedSprite(
        Wall(PixelsFor(size.x, pixelsPerUnit, "a wall"), PixelsFor(size.y, pixelsPerUnit, "a wall")), size.x,
        {0.5f, 0.5f});
}

SpritePtr ProceduralArt::CeilingSprite(Vector2 size, float pixelsPerUnit) {
    if (!ValidWorldSize(size.x, "the ceiling sprite") || !ValidWorldSize(size.y, "the ceiling sprite"))
        size = {6.4f, kWallThickness};
    // The ceiling's drawn height is what the board measures, so its scale follows the height.
    TexturePtr t = Ceiling(PixelsFor(size.x, pixelsPerUnit, "the ceiling"),
                           PixelsFor(size.y, pixelsPerUnit, "the ceiling"));
    return CachedSprite(t, size.y * t->Width() / t->Height(), {0.5f, 0.5f});
}

void ProceduralArt::Clear() {
    textures.clear();
    sprites.clear();
}

}  // namespace zd
