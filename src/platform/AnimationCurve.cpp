/*
 * Evaluates a curve by finding the segment that holds the time and easing between its two keys,
 * which must be in ascending time order; outside the keys the nearest end value holds.
 */
#include <algorithm>

#include "platform/AnimationClip.h"

namespace zd {
namespace {
float Shape(Ease ease, float u) {
    switch (ease) {
        case Ease::LINEAR:
            return u;
        case Ease::EASE_IN:
            return u * u;
        case Ease::EASE_OUT:
            return 1 - (1 - u) * (1 - u);
        case Ease::EASE_IN_OUT:
            return u * u * (3 - 2 * u);
        // Keeps the earlier key's value until the segment's very end.
        case Ease::STEP:
            return u < 1 ? 0.0f : 1.0f;
    }
    return u;
}
}  // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            // Keys (0, 0) and (2, 10) with EASE_IN at t = 1: u is 0.5, shaped to 0.25, so the
            // value is 2.5.
            return a.value + (b.value - a.value) * Shape(a.ease, std::clamp(u, 0.0f, 1.0f));
        }
    }
    return keys.back().value;
}

}  // namespace zd
