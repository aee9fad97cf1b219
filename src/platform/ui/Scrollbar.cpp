/*
 * Turns pointer presses and drags into a value from 0 to 1 and lays the handle out to match.
 * Pointer positions pass through MoveHandleTo to Set, which snaps the value, counts the change,
 * places the handle and then tells the listeners. The handle is placed by its anchors, as shares
 * of its parent's rectangle.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zd {

int Scrollbar::Axis() const {
    return direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT ? 0 : 1;
}

bool Scrollbar::Reversed() const {
    return direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
}

// NaN and infinities become 0 before the clamp. With 5 steps the stops lie 0.25 apart: 0.3 * 4 =
// 1.2 rounds to 1, giving 0.25.
float Scrollbar::Snap(float v) const {
    v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    v = Snap(v);
    // Compared after snapping, so a drag that stays on the same stop raises no event and leaves
    // the version alone.
    if (v == value) return;
    value = v;
    ++valueVersion;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    size = std::clamp(std::isfinite(s) ? s : 0.0f, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    const int axis = Axis();
    // The low edge travels over the free part of the track: value 0.5 with size 0.2 spans 0.4 to
    // 0.6.
    float low = value * (1 - size);
    if (Reversed()) low = (1 - value) * (1 - size);
    Vector2 min{0, 0}, max{1, 1};
    (axis == 0 ? min.x : min.y) = low;
    (axis == 0 ? max.x : max.y) = low + size;
    handleRect->anchorMin = min;
    handleRect->anchorMax = max;
}

void Scrollbar::MoveHandleTo(Vector2 canvasPoint) {
    if (!handleRect) return;
    Rect track = handleRect->ParentFrame().CanvasRect();
    const int axis = Axis();
    float trackLength = axis == 0 ? track.width : track.height;
    float remaining = trackLength * (1 - size);
    // A full-length handle has nowhere to go, and the division below needs a positive length.
    if (remaining <= 0) return;
    float centre =
        (axis == 0 ? canvasPoint.x - dragOffset.x - track.x : canvasPoint.y - dragOffset.y - track.y);
    // On a track 200 long with size 0.2, a centre at 100 puts the corner at 80 of the 160 free, so
    // the value is 0.5.
    float corner = centre - trackLength * size / 2;
    float v = corner / remaining;
    SetValue(Reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(const UiPointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    dragOffset = {};
    if (handleRect) {
        Rect handle = handleRect->CanvasRect();
        Vector2 p = e.CanvasPosition();
        if (handle.Contains(p)) {
            // Keeps the grabbed spot under the pointer; with a zero offset the handle's centre
            // would jump there on the first drag.
            dragOffset = p - handle.Center();
            return;
        }
    }
    MoveHandleTo(e.CanvasPosition());
}

void Scrollbar::OnBeginDrag(const UiPointerEvent&) {}

void Scrollbar::OnDrag(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    MoveHandleTo(e.CanvasPosition());
}

void Scrollbar::OnEnable() {
    UpdateVisuals();
}

void Scrollbar::Update() {
    Selectable::Update();
    UpdateVisuals();
}

}  // namespace zd
