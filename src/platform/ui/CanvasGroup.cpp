/*
 * Resolves whether nested groups let a widget be used, and lets an animation drive the group's
 * alpha.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace zd {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        CanvasGroup* g = UiSystem::GroupOf(*o);
        if (!g) continue;
        // Tested before ignoreParentGroups, so a group that shuts out its parents can still block
        // its own subtree.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

bool CanvasGroup::SetAnimatedValue(AnimatedProperty property, float value) {
    if (property != AnimatedProperty::ALPHA) return false;
    alpha = value;
    return true;
}

}  // namespace zd
