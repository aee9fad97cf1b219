/*
 * Computes signed distances from a point to simple shapes, without shared state. Several symmetric
 * shapes are folded first with absolute coordinates, so that one half or quarter serves for the
 * whole; then the nearest edge, corner or arc is measured. Turn holds the sine and cosine that
 * rotations and Arc reuse.
 */
#include "content/art/ArtShapes.h"

namespace zd {

ArtShapes::Turn::Turn(float degrees)
    : c(std::cos(degrees * 0.017453292f)), s(std::sin(degrees * 0.017453292f)) {}

float ArtShapes::Box(Vector2 p, Vector2 halfSize, float cornerRadius) {
    Vector2 q = Abs(p) - halfSize + Vector2{cornerRadius, cornerRadius};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term measures outside the corner-shrunk box, the second inside it; at least one of
    // them is zero.
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float ArtShapes::Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    Vector2 pa = p - a, ba = b - a;
    // The ends a and b must differ, or this divides zero by zero.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - halfWidth;
}

float ArtShapes::Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 corners[3] = {a, b, c};
    return Polygon(p, corners);
}

float ArtShapes::Polygon(Vector2 p, std::span<const Vector2> v) {
    const size_t n = v.size();
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // Each edge that a horizontal ray from p crosses flips the sign. The half-open test on y
        // counts a shared corner once, and either winding order works.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float ArtShapes::Arc(Vector2 p, const Turn& aperture, float r, float t) {
    const Vector2 sc{aperture.s, aperture.c};
    p.x = std::fabs(p.x);
    // Past the aperture the nearest point is the arc's end, which gives round caps.
    float d = (sc.y * p.x > sc.x * p.y) ? Length(p - sc * r) : std::fabs(Length(p) - r);
    return d - t;
}

float ArtShapes::Star5(Vector2 p, float r, float innerFactor) {
    const Vector2 k1{0.809016994f, -0.587785252f};
    const Vector2 k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    // These two mirror folds bring all five spikes onto the one that points up. The notches lie at
    // r * innerFactor, so 0.98 and 0.5 put them at 0.49.
    p = p - k1 * (2 * std::max(Dot(k1, p), 0.0f));
    p = p - k2 * (2 * std::max(Dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    Vector2 ba = Vector2{-k1.y, k1.x} * innerFactor - Vector2{0, 1};
    float h = std::clamp(Dot(p, ba) / Dot(ba, ba), 0.0f, r);
    float side = p.y * ba.x - p.x * ba.y;
    return Length(p - ba * h) * (side > 0 ? 1.0f : -1.0f);
}

float ArtShapes::Heart(Vector2 p) {
    p.x = std::fabs(p.x);
    if (p.y + p.x > 1.0f) return Length(p - Vector2{0.25f, 0.75f}) - 0.35355339f;
    Vector2 a = p - Vector2{0, 1};
    float m = 0.5f * std::max(p.x + p.y, 0.0f);
    Vector2 b = p - Vector2{m, m};
    return std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (p.x > p.y ? 1.0f : -1.0f);
}

float ArtShapes::Moon(Vector2 p, float d, float ra, float rb) {
    p.y = std::fabs(p.y);
    // The two circles cross at x = a, at height b, which is the crescent's sharp tip; d must not
    // be zero.
    float a = (ra * ra - rb * rb + d * d) / (2 * d);
    float b = std::sqrt(std::max(ra * ra - a * a, 0.0f));
    if (d * (p.x * b - p.y * a) > d * d * std::max(b - p.y, 0.0f)) return Length(p - Vector2{a, b});
    return std::max(Length(p) - ra, -(Length(p - Vector2{d, 0}) - rb));
}

float ArtShapes::Vesica(Vector2 p, float r, float d) {
    p = Abs(p);
    float b = std::sqrt(r * r - d * d);
    return ((p.y - b) * d > p.x * b) ? Length(p - Vector2{0, b}) : Length(p - Vector2{-d, 0}) - r;
}

float ArtShapes::DropCapsule(Vector2 p, float r1, float r2, float h) {
    p.x = std::fabs(p.x);
    // The sine of the flanks' slope; a radius difference larger than h would make the root below
    // NaN.
    float b = (r1 - r2) / h;
    float a = std::sqrt(1 - b * b);
    float k = Dot(p, {-b, a});
    if (k < 0) return Length(p) - r1;
    if (k > a * h) return Length(p - Vector2{0, h}) - r2;
    return Dot(p, {a, b}) - r1;
}

float ArtShapes::Ellipse(Vector2 p, Vector2 radii) {
    float k0 = Length({p.x / radii.x, p.y / radii.y});
    float k1 = Length({p.x / (radii.x * radii.x), p.y / (radii.y * radii.y)});
    // At the centre k0 and k1 are both zero, so the division is skipped and the depth is the
    // shorter radius.
    if (k1 <= 0) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1) / k1;
}

}  // namespace zd
