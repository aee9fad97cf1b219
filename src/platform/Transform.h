#pragma once
#include "platform/Vector3.h"

namespace zd {

class GameObject;

// Position, rotation about the screen axis (degrees, counter-clockwise) and scale of an
// object, local to its parent. World values are derived through the parent chain on demand.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner(owner) {}

    Vector3 localPosition;
    float localRotation = 0;  // degrees
    Vector3 localScale{1, 1, 1};

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    float Rotation() const;  // world rotation in degrees
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;

    // The object's up direction in world space: (-sin a, cos a) for rotation a.
    Vector3 Up() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject* Owner() const { return owner; }

  private:
    GameObject* owner;
};

}  // namespace zd
