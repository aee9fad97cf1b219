#pragma once
#include "platform/Color.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class GameObject;
class Graphic;
class UiImage;

// A widget the pointer can press: it shows its state by tinting its target graphic, and is
// usable only while `interactable` and every enclosing canvas group allow it. The keys and a
// game controller reach it through the event system's focus (EventSystem): the focused widget
// is shown highlighted inside a gently pulsing frame, and Enter or A submits it.
class Selectable : public UiBehaviour, public PointerHandler {
  public:
    enum class State { NORMAL, HIGHLIGHTED, PRESSED, DISABLED };

    bool interactable = true;
    // Whether the keys' and pad's focus may land here; controls that have keys of their own
    // (the game's pause and swap buttons) say no.
    bool navigable = true;
    // Where the keys' focus starts: their first move goes to the top-left such widget that can
    // be focused, and to the top-left of all only when there is none.
    bool startsFocus = false;
    Color focusColor = Color(1.0f, 0.8f, 0.16f);
    float focusFramePadding = 6;       // reference units outside the widget's rectangle
    Graphic* targetGraphic = nullptr;  // null: the graphic on this object
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPointerInside() const { return pointerInside; }
    bool IsPressed() const { return pointerDown; }
    bool IsFocused() const { return focused; }
    // Called by the event system as the focus comes and goes.
    void SetFocused(bool on);
    // The frame drawn round the widget while it has the focus (made at the first focus).
    GameObject* FocusFrame() const { return focusFrame; }
    // Enter or A on the focused widget.
    virtual void OnSubmit() {}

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
    bool focused = false;
    GameObject* focusFrame = nullptr;
    UiImage* focusImage = nullptr;
};

}  // namespace zd
