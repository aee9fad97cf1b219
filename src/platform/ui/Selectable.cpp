/*
 * Tracks pointer and focus flags and turns them into a tint on the target graphic. The handlers
 * change a flag and call ApplyTint, which asks CurrentState for the one state that wins; Update
 * repeats this, so a change of `interactable` or of a canvas group shows without a pointer event.
 * Focus also adds a child frame, created once and then shown or hidden.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedRectSprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace zd {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

// The order decides: disabled beats the rest, and a press counts while the pointer is still
// inside. Dragging off a held widget drops it to normal, or to highlighted if focused, and coming
// back shows it pressed again.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::DISABLED;
    if (pointerDown && pointerInside) return State::PRESSED;
    if (pointerInside || focused) return State::HIGHLIGHTED;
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

// Clears the flag without asking IsInteractable, so a widget disabled in the middle of a press
// doesn't stay down.
void Selectable::OnPointerUp(const UiPointerEvent&) {
    pointerDown = false;
    ApplyTint();
}

void Selectable::SetFocused(bool on) {
    if (on == focused) return;
    focused = on;
    if (on && !focusFrame) {
        focusFrame = GetRuntime().CreateGameObject("FocusFrame", GetGameObject());
        RectTransform* r = RectTransform::Of(focusFrame);
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        // Added to the size the stretched anchors give: padding 6 makes the frame 12 units larger
        // on both axes.
        r->sizeDelta = {2 * focusFramePadding, 2 * focusFramePadding};
        focusImage = focusFrame->AddComponent<UiImage>();
        focusImage->raycastTarget = false;
        // Round ends for a pill or a circle, a softly rounded corner for a wider box.
        const Rect own = RectTransform::Of(GetGameObject())->CanvasRect();
        const float corner = std::min(own.width, own.height) / 2 + focusFramePadding;
        constexpr int kRadius = RoundedRectSprite::kRadius;
        focusImage->sprite = RoundedRectSprite::Outline(kRadius, kRadius / 5);
        focusImage->type = UiImage::Type::SLICED;
        const float b = static_cast<float>(kRadius);
        focusImage->border = {b, b, b, b};
        // An 80 by 40 widget with padding 6 has corner 26, so the border of kRadius texels is
        // scaled to 26 units.
        focusImage->borderScale = corner / b;
    }
    if (focusFrame) focusFrame->SetActive(on);
    ApplyTint();
}

void Selectable::Update() {
    if (focused && focusImage) {
        // Real time: the focus also pulses over a paused game.
        const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(Time::RealTime() * 5.0));
        Color c = focusColor;
        // The wave runs from 0 to 1, so alpha swings between 60% and 100% of focusColor's own,
        // about once in 1.26 seconds.
        c.a *= 0.6f + 0.4f * wave;
        focusImage->color = c;
    }
    ApplyTint();
}

void Selectable::OnDisable() {
    SetFocused(false);
    pointerInside = false;
    pointerDown = false;
    // Comes last, because SetFocused may just have applied the tint of a state.
    if (Graphic* g = Target()) g->tint = Color::White();
}

}  // namespace zd
