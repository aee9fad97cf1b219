/*
 * A three-float vector for positions and scales, which converts to and from Vector2. Most
 * operations return a new value, while += changes the vector in place.
 */
#pragma once
#include <cmath>

#include "platform/Vector2.h"

namespace zd {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Explicit because it loses z.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Moves `current` towards `target` by at most `maxDelta`, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float dist = d.Magnitude();
        // The zero test matters for a negative maxDelta, where dividing by dist would give NaN.
        if (dist <= maxDelta || dist == 0.0f) return target;
        // From (0, 0, 0) to (3, 4, 0) with maxDelta 2, dist is 5 and the result is (1.2, 1.6, 0).
        return current + d / dist * maxDelta;
    }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

}  // namespace zd
