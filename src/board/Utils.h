#pragma once

namespace zd {

class GameObject;

// Geometry helpers shared by the board and the aiming code. Angles are in degrees unless the
// name says otherwise.
class Utils {
  public:
    // Circles that only touch count as intersecting.
    static bool DoCirclesIntersect(float x1, float y1, float r1, float x2, float y2, float r2);
    // Clamps into [min, max], first trying the angle one turn away when it lies outside, so
    // that 300 in [-60, 60] reads as -60. Outside even then, the nearer bound wins (max on a tie).
    static float ClampAngle(float angle, float min, float max);
    static float RadToDeg(float angle);
    // Drawn extent of the object's sprite along x / y; 0 without a sprite renderer.
    static float GetWidthByRenderer(const GameObject* obj);
    static float GetHeightByRenderer(const GameObject* obj);
    // Box collider width times the object's own horizontal scale (not its parents');
    // 0 without a box collider.
    static float GetWidthByBoxCollider(const GameObject* obj);
};

}  // namespace zd
