#include "content/art/CannonPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/PaintTools.h"

namespace zd::art {
namespace {
// A cylinder lying along y, its normal across x given by nx in -1..1.
Color Cylinder(const Metal& m, float nx) {
    nx = std::clamp(nx, -1.0f, 1.0f);
    const float ndl = LightOn(nx, 0.15f, std::sqrt(1 - nx * nx));
    Color c = Ramp(m.dark, m.base, m.light, std::clamp((ndl + 0.35f) / 1.3f, 0.0f, 1.0f));
    // A narrow specular stripe on the lit side.
    return Mix(c, kWhite, S::SmoothStep(0.16f, 0.0f, std::fabs(nx + 0.45f)) * 0.55f);
}
}  // namespace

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

void DrawAimDot(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    const float px = n * 0.5f;
    Paint(canvas, n * 0.5f, n * 0.5f, px, [&](int x, int y, Vector2 p) {
        const float a = S::Coverage(S::Circle(p, 0.8f) * px);
        if (a > 0) canvas.Set(x, y, kWhite, a);
    });
}

void DrawAimRing(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    const float px = n * 0.5f;
    // Thick enough to stay a ring when small; a faint fill tells the cell from its neighbours.
    const float band = std::max(0.09f, 1.2f / px);
    Paint(canvas, n * 0.5f, n * 0.5f, px, [&](int x, int y, Vector2 p) {
        const float ring = std::fabs(S::Circle(p, 0.86f)) - band;
        const float a = std::max(S::Coverage(ring * px), S::Coverage(S::Circle(p, 0.86f) * px) * 0.16f);
        if (a > 0) canvas.Set(x, y, kWhite, a);
    });
}

}  // namespace zd::art
