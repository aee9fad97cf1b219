#pragma once
#include "platform/IAnimationTarget.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class GameObject;

// Settings for a whole subtree of the interface: its alpha multiplies every graphic below
// (this object's included); without `interactable` its widgets ignore presses; without
// `blocksRaycasts` the pointer passes through it to what lies underneath.
class CanvasGroup : public UiBehaviour, public IAnimationTarget {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Leaves the settings of enclosing groups out of this subtree.
    bool ignoreParentGroups = false;

    // Whether the groups around an object (its own included) let its widgets be used.
    static bool AllowsInteraction(const GameObject* object);

    bool SetAnimatedValue(AnimatedProperty property, float value) override;
    Role UiRole() const override { return Role::CANVAS_GROUP; }
};

}  // namespace zd
