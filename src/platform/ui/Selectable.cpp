#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace zd {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::DISABLED;
    if (pointerDown && pointerInside) return State::PRESSED;
    if (pointerInside) return State::HIGHLIGHTED;
    return State::NORMAL;
}

Graphic* Selectable::Target() const {
    return targetGraphic ? targetGraphic : UiSystem::GraphicOf(*GetGameObject());
}

void Selectable::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    switch (CurrentState()) {
        case State::NORMAL:
            g->tint = normalColor;
            break;
        case State::HIGHLIGHTED:
            g->tint = highlightedColor;
            break;
        case State::PRESSED:
            g->tint = pressedColor;
            break;
        case State::DISABLED:
            g->tint = disabledColor;
            break;
    }
}

void Selectable::OnPointerEnter(const UiPointerEvent&) {
    pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const UiPointerEvent&) {
    pointerInside = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const UiPointerEvent&) {
    if (!IsInteractable()) return;
    pointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const UiPointerEvent&) {
    pointerDown = false;
    ApplyTint();
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    if (Graphic* g = Target()) g->tint = Color::White();
}

}  // namespace zd
