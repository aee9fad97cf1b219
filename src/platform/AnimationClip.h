#pragma once
#include <memory>
#include <string>
#include <vector>

namespace zd {

// What a clip's curve drives. Transform values are set directly; the others go to components
// of the target object that implement IAnimationTarget (interface rectangles, alpha).
enum class AnimatedProperty {
    LOCAL_POSITION_X,
    LOCAL_POSITION_Y,
    ROTATION,
    SCALE_X,
    SCALE_Y,
    SCALE,  // x and y together
    ANCHORED_X,
    ANCHORED_Y,
    ALPHA,
};

enum class Ease { LINEAR, EASE_IN, EASE_OUT, EASE_IN_OUT, STEP };

// Keys of (time, value); the segment from a key to the next uses the earlier key's ease.
struct AnimationCurve {
    struct Key {
        float time;
        float value;
        Ease ease = Ease::EASE_IN_OUT;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
    static AnimationCurve Line(float t0, float v0, float t1, float v1, Ease ease = Ease::EASE_IN_OUT) {
        return AnimationCurve{{{t0, v0, ease}, {t1, v1, ease}}};
    }
};

struct AnimationBinding {
    std::string path;  // child path from the animated object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::LOCAL_POSITION_Y;
    AnimationCurve curve;
};

// Calls the function of this name on the animated object's components when the clip passes
// `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

class AnimationClip {
  public:
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationBinding> bindings;
    std::vector<AnimationEvent> events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace zd
