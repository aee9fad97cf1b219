/*
 * Clamps angles across the 360 degree wrap and measures objects by their sprite or box collider.
 * The size lookups accept a null object and give 0 for it.
 */
#include "board/Utils.h"

#include <cmath>

#include "grid/GridGeometry.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace zd {
namespace {

bool Outside(float angle, float min, float max) {
    return angle < min || angle > max;
}

// Shortest signed turn from a to b, in (-180, 180].
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    // fmod keeps the sign of its first operand, so a negative remainder gets a full turn before
    // the upper half is folded down: from -160 to 60 gives 220, then -140.
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float NearerBound(float angle, float min, float max) {
    return std::fabs(DeltaAngle(angle, min)) < std::fabs(DeltaAngle(angle, max)) ? min : max;
}

}  // namespace

bool Utils::DoCirclesIntersect(float x1, float y1, float r1, float x2, float y2, float r2) {
    return CirclesMeet({x1, y1}, r1, {x2, y2}, r2);
}

float Utils::ClampAngle(float angle, float min, float max) {
    // A range around zero wants angles past 180 as negatives. In [-60, 60], 350 becomes -10 and is
    // kept; 200 becomes -160, still outside, and ends at -60, which is 100 degrees away against
    // 140 for the other bound.
    if (min < 0 && max > 0 && Outside(angle, min, max)) {
        angle -= 360.0f;
        if (Outside(angle, min, max)) return NearerBound(angle, min, max);
    } else if (min > 0 && Outside(angle, min, max)) {
        // The mirror case: in [300, 350], -30 reads as 330.
        angle += 360.0f;
        if (Outside(angle, min, max)) return NearerBound(angle, min, max);
    }
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

float Utils::RadToDeg(float angle) {
    return angle * 57.29578f;
}

float Utils::GetWidthByRenderer(const GameObject* obj) {
    const SpriteRenderer* renderer = obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
    return renderer ? renderer->Bounds().width : 0.0f;
}

float Utils::GetHeightByRenderer(const GameObject* obj) {
    const SpriteRenderer* renderer = obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
    return renderer ? renderer->Bounds().height : 0.0f;
}

float Utils::GetWidthByBoxCollider(const GameObject* obj) {
    const BoxCollider2D* box = obj ? obj->GetComponent<BoxCollider2D>() : nullptr;
    return box ? box->size.x * obj->transform.localScale.x : 0.0f;
}

}  // namespace zd
