/*
 * Combines a graphic's colour, tint and inherited alpha, and accepts animated alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace zd {

Color Graphic::DrawColor(float alpha) const {
    Color c = Multiply(color, tint);
    c.a *= alpha;
    return c;
}

bool Graphic::SetAnimatedValue(AnimatedProperty property, float value) {
    if (property != AnimatedProperty::ALPHA) return false;
    // The group's alpha already multiplies this graphic, so taking the value here too would fade
    // it twice.
    if (UiSystem::GroupOf(*GetGameObject())) return false;
    color.a = value;
    return true;
}

}  // namespace zd
