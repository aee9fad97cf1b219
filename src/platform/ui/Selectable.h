#pragma once
#include "platform/Color.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class Graphic;

// A widget the pointer can press: it shows its state by tinting its target graphic, and is
// usable only while `interactable` and every enclosing canvas group allow it.
class Selectable : public UiBehaviour, public PointerHandler {
  public:
    enum class State { NORMAL, HIGHLIGHTED, PRESSED, DISABLED };

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // null: the graphic on this object
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPointerInside() const { return pointerInside; }
    bool IsPressed() const { return pointerDown; }

    bool TakesPress() const override { return true; }
    void OnPointerEnter(const UiPointerEvent& e) override;
    void OnPointerExit(const UiPointerEvent& e) override;
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;

  protected:
    // Derived widgets that override these call the base.
    void Update() override;
    void OnDisable() override;
    void ApplyTint();
    Graphic* Target() const;

  private:
    bool pointerInside = false;
    bool pointerDown = false;
};

}  // namespace zd
