#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/Vector2.h"

namespace zd {

// Signed distance fields of the shapes the procedural art is made of: negative inside,
// positive outside, in the units of the point given (the art works in units of a piece's
// radius with y up). Antialiasing comes from turning a distance in pixels into coverage, so
// every edge is smooth at any size from one evaluation per pixel.
class ArtShapes {
  public:
    // Coverage of a pixel by a shape whose edge is `distancePx` pixels away (a one-pixel box
    // filter across a straight edge).
    static float Coverage(float distancePx) { return std::clamp(0.5f - distancePx, 0.0f, 1.0f); }
    // A soft edge: 1 well inside, 0 beyond `blur` outside, smooth in between.
    static float Soft(float distance, float blur) {
        float t = std::clamp(0.5f - distance / blur, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    }
    static float SmoothStep(float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Length(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
    static Vector2 Abs(Vector2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
    // A turn by a fixed angle, worked out once so that pixels pay no trigonometry: turns a
    // point counter-clockwise (use the negative angle to turn a shape).
    struct Turn {
        float c, s;
        explicit Turn(float degrees);
        Vector2 operator()(Vector2 p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
    };

    static float Union(float a, float b) { return std::min(a, b); }
    static float Subtract(float a, float b) { return std::max(a, -b); }
    static float Intersect(float a, float b) { return std::max(a, b); }

    // Primitives.
    static float Circle(Vector2 p, float r) { return Length(p) - r; }
    static float Box(Vector2 p, Vector2 halfSize, float cornerRadius);
    static float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
    static float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);
    static float Polygon(Vector2 p, std::span<const Vector2> corners);
    // A ring of radius r and half thickness t, open (symmetrically about +y) beyond the angle
    // `aperture` on each side of +y.
    static float Arc(Vector2 p, const Turn& aperture, float r, float t);
    static float Star5(Vector2 p, float r, float innerFactor);
    static float Heart(Vector2 p);  // tip at (0, 0), lobes up to y = 1.1, |x| < 0.61
    static float Moon(Vector2 p, float d, float ra, float rb);         // crescent opening towards +x
    static float Vesica(Vector2 p, float r, float d);                  // pointed ends on the y axis
    static float DropCapsule(Vector2 p, float r1, float r2, float h);  // circles at 0 and (0, h)
    static float Ellipse(Vector2 p, Vector2 radii);                    // close to exact for mild eccentricity
};

}  // namespace zd
