#pragma once
#include "platform/Color.h"
#include "platform/IAnimationTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class UiDrawContext;

// Something an interface element draws over its rectangle (a picture, a text). It receives
// pointer hits when `raycastTarget` is set. One graphic per object.
class Graphic : public UiBehaviour, public IAnimationTarget {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies `color`; widgets use it for their pressed and highlighted looks.
    Color tint = Color::White();

    // `alpha` is what the enclosing canvas groups let through.
    virtual void Emit(UiDrawContext& context, const RectTransform::Frame& frame, float alpha) = 0;

    // The drawn colour: colour times tint, alpha scaled.
    Color DrawColor(float alpha) const;
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

    // Takes ALPHA into its colour, unless a canvas group on the same object takes it.
    bool SetAnimatedValue(AnimatedProperty property, float value) override;
    Role UiRole() const override { return Role::GRAPHIC; }
};

}  // namespace zd
