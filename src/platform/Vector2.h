/*
 * A pair of floats with the arithmetic needed for 2D positions and offsets; the operators return
 * new values.
 */
#pragma once
#include <cmath>

namespace zd {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: dividing by 0 gives infinity or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

}  // namespace zd
