#pragma once
#include "platform/AnimationClip.h"

namespace zd {

// A component that an animation clip can drive beyond the transform.
class IAnimationTarget {
  public:
    virtual ~IAnimationTarget() = default;
    // Answers whether this component took the value.
    virtual bool SetAnimatedValue(AnimatedProperty property, float value) = 0;
};

}  // namespace zd
