/*
 * Converts points, rotations and scales between an object's local space and the world. World
 * values are not cached: each call climbs the owner's parents recursively, so a change to a parent
 * shows at once. An object without an owner or parent treats its local values as world values.
 */
#include "platform/Transform.h"

#include <cmath>
#include <numbers>

#include "platform/GameObject.h"

namespace zd {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns v counter-clockwise about z: (1, 0) by 90 degrees gives (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Scale, then rotation, then translation. With scale 2, rotation 90 and position (5, 0), the point
// (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled = Vector3::Scale(local, localScale);
    Vector3 inParent = Rotate(scaled, localRotation) + localPosition;
    GameObject* parent = owner ? owner->Parent() : nullptr;
    return parent ? parent->transform.TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    GameObject* parent = owner ? owner->Parent() : nullptr;
    Vector3 inParent = parent ? parent->transform.InverseTransformPoint(world) : world;
    Vector3 unrotated = Rotate(inParent - localPosition, -localRotation);
    // A zero scale cannot be undone; that axis gives 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
            safeDiv(unrotated.z, localScale.z)};
}

Vector3 Transform::Position() const {
    GameObject* parent = owner ? owner->Parent() : nullptr;
    return parent ? parent->transform.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    GameObject* parent = owner ? owner->Parent() : nullptr;
    localPosition = parent ? parent->transform.InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::Rotation() const {
    GameObject* parent = owner ? owner->Parent() : nullptr;
    // Angles are summed without wrapping: 300 under a parent at 100 gives 400.
    return parent ? parent->transform.Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    GameObject* parent = owner ? owner->Parent() : nullptr;
    localRotation = parent ? worldDegrees - parent->transform.Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
    GameObject* parent = owner ? owner->Parent() : nullptr;
    return parent ? Vector3::Scale(parent->transform.LossyScale(), localScale) : localScale;
}

Vector3 Transform::Up() const {
    float a = Rotation() * kDegToRad;
    return {-std::sin(a), std::cos(a), 0};
}

}  // namespace zd
