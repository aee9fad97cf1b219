/*
 * Describes each bubble symbol and interface icon as a signed distance, negative inside the glyph,
 * built from ArtShapes primitives joined with Union and cut with Subtract. Symbol and Icon choose
 * the formula by enum value for one point at a time; the helpers above them hold parts that
 * several icons share. Subtracting a small number from a distance grows the shape and rounds its
 * corners. Fixed angles sit in static Turn objects, so their sine and cosine are worked out once
 * and not per point.
 */
#include "content/art/ArtGlyphs.h"

#include <cmath>

#include "content/art/ArtShapes.h"

namespace zd {
namespace {
using S = ArtShapes;

float Speaker(Vector2 p) {
    const Vector2 cone[4] = {{-0.46f, 0.2f}, {-0.08f, 0.56f}, {-0.08f, -0.56f}, {-0.46f, -0.2f}};
    float box = S::Box(p - Vector2{-0.56f, 0}, {0.14f, 0.2f}, 0.04f);
    return S::Union(box, S::Polygon(p, cone) - 0.03f);
}

float Arrow(Vector2 p, float y, float dir) {
    // A bold arrow along x at height y, pointing towards +x (dir 1) or -x (dir -1).
    Vector2 q{p.x * dir, p.y - y};
    float shaft = S::Box(q - Vector2{-0.24f, 0}, {0.44f, 0.12f}, 0.05f);
    float head = S::Triangle(q, {0.06f, 0.4f}, {0.68f, 0}, {0.06f, -0.4f}) - 0.06f;
    return S::Union(shaft, head);
}

float Notes(Vector2 p) {
    static const S::Turn tilt(-22);
    float head1 = S::Ellipse(tilt(p - Vector2{-0.4f, -0.5f}), {0.24f, 0.17f});
    float head2 = S::Ellipse(tilt(p - Vector2{0.42f, -0.36f}), {0.24f, 0.17f});
    float stem1 = S::Segment(p, {-0.2f, -0.46f}, {-0.2f, 0.5f}, 0.065f);
    float stem2 = S::Segment(p, {0.62f, -0.32f}, {0.62f, 0.64f}, 0.065f);
    // The beam's sides at x = -0.265 and 0.685 are the outer edges of the two stems, so moving a
    // stem means moving the beam.
    const Vector2 beam[4] = {{-0.265f, 0.34f}, {0.685f, 0.48f}, {0.685f, 0.72f}, {-0.265f, 0.58f}};
    float d = S::Union(S::Union(head1, head2), S::Union(stem1, stem2));
    return S::Union(d, S::Polygon(p, beam) - 0.02f);
}

// Crosses the glyph `d` out with a slash, leaving a clear gap on both sides of the slash.
float AimGuideGlyph(Vector2 p) {
    // A ring from radius 0.165 to 0.355, made by taking the absolute distance to a circle, with
    // three dots leading up to it along the diagonal.
    float d = std::fabs(S::Circle(p - Vector2{0.34f, 0.34f}, 0.26f)) - 0.095f;
    for (float t : {-0.56f, -0.3f, -0.04f}) d = S::Union(d, S::Circle(p - Vector2{t, t}, 0.125f));
    return d;
}

// The slash is first cut out of the glyph 0.09 wider on each side, then added at its own width. In
// the other order the cut would remove the slash as well.
float Slashed(float d, Vector2 p) {
    float slash = S::Segment(p, {-0.72f, 0.72f}, {0.72f, -0.72f}, 0.08f);
    return S::Union(S::Subtract(d, slash - 0.09f), slash);
}

}  // namespace

float ArtGlyphs::Symbol(BubbleSymbol symbol, Vector2 p) {
    switch (symbol) {
        case BubbleSymbol::HEART: {
            const float s = 1.62f;
            // Dividing the point enlarges the heart 1.62 times, and multiplying the result turns
            // it back into a true distance. The 0.56 offset centres a shape whose tip is at its
            // own origin: the tip lands near y = -0.56 * 1.62, about -0.91.
            return S::Heart(p / s + Vector2{0, 0.56f}) * s - 0.02f;
        }
        case BubbleSymbol::STAR:
            return S::Star5(p + Vector2{0, 0.08f}, 0.98f, 0.5f) - 0.06f;
        case BubbleSymbol::LEAF: {
            // Turning the point counter-clockwise leans the leaf clockwise, with its tip to the
            // upper right.
            static const S::Turn tilt(38);
            Vector2 q = tilt(p);
            const float s = 1.08f;
            float leaf = S::Vesica(q / s, 1.0f, 0.44f) * s;
            float vein = S::Segment(q, {0, -0.58f}, {0, 0.46f}, 0.04f);
            float stem = S::Segment(q, {0, -0.98f}, {0, -0.6f}, 0.065f);
            return S::Union(S::Subtract(leaf, vein), stem);
        }
        case BubbleSymbol::DROP:
            // The large circle sits at y = -0.36 and reaches down to -0.98; the small one, 1.26
            // higher, ends the tip at 0.94.
            return S::DropCapsule(p + Vector2{0, 0.36f}, 0.62f, 0.04f, 1.26f);
        case BubbleSymbol::DIAMOND: {
            const Vector2 gem[4] = {{0, 0.98f}, {0.74f, 0}, {0, -0.98f}, {-0.74f, 0}};
            return S::Polygon(p, gem) - 0.04f;
        }
        case BubbleSymbol::MOON: {
            static const S::Turn tilt(20);
            return S::Moon(tilt(p - Vector2{-0.12f, 0}), 0.55f, 0.95f, 0.8f) - 0.01f;
        }
    }
    return 1;
}

float ArtGlyphs::SymbolShade(BubbleSymbol symbol, Vector2 p) {
    if (symbol == BubbleSymbol::DIAMOND) {
        // Four facets around a ridge cross: the one turned to the light is brightest.
        if (p.x <= 0) return p.y >= 0 ? 1.0f : 0.9f;
        return p.y >= 0 ? 0.92f : 0.78f;
    }
    // Runs from 1 at the upper left to 0.92 at the lower right: (0.7, -0.7) gives 0.7 + 0.3 = 1,
    // so the full 0.08 is taken off.
    return 1.0f - 0.08f * std::clamp((p.x - p.y) * 0.5f + 0.3f, 0.0f, 1.0f);
}

float ArtGlyphs::Icon(UiIcon icon, Vector2 p) {
    switch (icon) {
        case UiIcon::PAUSE:
            return S::Union(S::Box(p - Vector2{-0.3f, 0}, {0.17f, 0.62f}, 0.08f),
                            S::Box(p - Vector2{0.3f, 0}, {0.17f, 0.62f}, 0.08f));
        case UiIcon::PLAY:
            return S::Triangle(p, {-0.4f, 0.6f}, {-0.4f, -0.6f}, {0.66f, 0}) - 0.08f;
        case UiIcon::HOME: {
            float roof = S::Triangle(p, {-0.86f, 0.02f}, {0.86f, 0.02f}, {0, 0.8f}) - 0.05f;
            float body = S::Box(p - Vector2{0, -0.36f}, {0.56f, 0.44f}, 0.06f);
            float chimney = S::Box(p - Vector2{0.46f, 0.5f}, {0.09f, 0.2f}, 0.03f);
            // Reaches down to y = -0.82, just below the body's edge at -0.8, so the doorway is
            // open at the bottom.
            float door = S::Box(p - Vector2{0, -0.52f}, {0.15f, 0.3f}, 0.05f);
            return S::Subtract(S::Union(S::Union(roof, body), chimney), door);
        }
        case UiIcon::RESTART: {
            const float r = 0.58f;
            // The ring covers 145 degrees on each side of its axis, leaving a 70-degree gap.
            // Turning the points by -140 puts that gap between 15 and 85 degrees, counted
            // counter-clockwise from +x, which is why the arrowhead below uses 85: change one
            // angle and the others must follow.
            static const S::Turn turn(-140), aperture(145);
            float ring = S::Arc(turn(p), aperture, r, 0.12f);
            // The arrowhead sits at the upper end of the gap and points clockwise.
            static const S::Turn end(85);
            const Vector2 n{end.c, end.s};
            const Vector2 e = n * r;
            const Vector2 t{end.s, -end.c};  // clockwise tangent
            float head =
                S::Triangle(p, e + t * 0.34f, e + n * 0.3f - t * 0.04f, e - n * 0.3f - t * 0.04f) - 0.03f;
            return S::Union(ring, head);
        }
        case UiIcon::NEXT:
            return Arrow(p, 0, 1);
        case UiIcon::BACK:
            return Arrow(p, 0, -1);
        case UiIcon::SHARE: {
            const Vector2 a{-0.44f, 0}, b{0.42f, 0.5f}, c{0.42f, -0.5f};
            float nodes =
                S::Union(S::Circle(p - a, 0.22f), S::Union(S::Circle(p - b, 0.22f), S::Circle(p - c, 0.22f)));
            float links = S::Union(S::Segment(p, a, b, 0.075f), S::Segment(p, a, c, 0.075f));
            return S::Union(nodes, links);
        }
        case UiIcon::STAR:
            return S::Star5(p + Vector2{0, 0.08f}, 0.86f, 0.5f) - 0.07f;
        case UiIcon::SOUND_ON: {
            static const S::Turn aperture(48);
            const Vector2 q{p.y, p.x + 0.12f};  // a quarter turn: the waves open to the right
            float waves = S::Union(S::Arc(q, aperture, 0.38f, 0.07f), S::Arc(q, aperture, 0.66f, 0.07f));
            return S::Union(Speaker(p - Vector2{-0.06f, 0}), waves);
        }
        case UiIcon::SOUND_OFF: {
            Vector2 c{0.46f, 0};
            float cross =
                S::Union(S::Segment(p, c + Vector2{-0.22f, -0.22f}, c + Vector2{0.22f, 0.22f}, 0.075f),
                         S::Segment(p, c + Vector2{-0.22f, 0.22f}, c + Vector2{0.22f, -0.22f}, 0.075f));
            return S::Union(Speaker(p - Vector2{-0.06f, 0}), cross);
        }
        case UiIcon::MUSIC_ON:
            return Notes(p);
        case UiIcon::MUSIC_OFF:
            return Slashed(Notes(p), p);
        case UiIcon::LOCK: {
            float body = S::Box(p - Vector2{0, -0.3f}, {0.58f, 0.44f}, 0.12f);
            Vector2 s = p - Vector2{0, 0.2f};
            static const S::Turn aperture(90);
            float shackle = S::Arc(s, aperture, 0.34f, 0.1f);
            // The legs run down to y = -0.05 while the body's top is at 0.14, so the two overlap
            // without a seam.
            float legs = S::Union(S::Segment(p, {-0.34f, 0.2f}, {-0.34f, -0.05f}, 0.1f),
                                  S::Segment(p, {0.34f, 0.2f}, {0.34f, -0.05f}, 0.1f));
            float hole = S::Union(S::Circle(p - Vector2{0, -0.22f}, 0.12f),
                                  S::Box(p - Vector2{0, -0.42f}, {0.055f, 0.16f}, 0.03f));
            return S::Subtract(S::Union(body, S::Union(shackle, legs)), hole);
        }
        case UiIcon::SETTINGS: {
            const float sector = 6.2831853f / 8;
            float a = std::atan2(p.y, p.x);
            // Folds each direction into the 45-degree sector around +x, so one tooth serves for
            // eight: 100 degrees is nearest to the tooth at 90 and becomes 10.
            float local = a - sector * std::round(a / sector);
            float len = S::Length(p);
            Vector2 q{len * std::cos(local), len * std::sin(local)};
            float tooth = S::Box(q - Vector2{0.68f, 0}, {0.16f, 0.15f}, 0.05f);
            float gear = S::Union(S::Circle(p, 0.6f), tooth);
            return S::Subtract(gear, S::Circle(p, 0.24f));
        }
        case UiIcon::SWAP:
            // Scaling the point by 1.35 shrinks each arrow so that both fit, at heights of about
            // 0.39 and -0.39; the division restores the distance scale.
            return S::Union(Arrow(p * 1.35f, 0.52f, 1) / 1.35f, Arrow(p * 1.35f, -0.52f, -1) / 1.35f);
        case UiIcon::CLOSE:
            return S::Union(S::Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.14f),
                            S::Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.14f));
        case UiIcon::AIM_GUIDE_ON:
            return AimGuideGlyph(p);
        case UiIcon::AIM_GUIDE_OFF:
            return Slashed(AimGuideGlyph(p), p);
    }
    return 1;
}

}  // namespace zd
