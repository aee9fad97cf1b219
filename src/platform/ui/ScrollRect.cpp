/*
 * Scrolls a content rectangle behind a view by changing its anchoredPosition. Drags, the wheel,
 * scrollbars and the per-frame Advance all work out a wanted canvas position, correct it with
 * CalculateOffset according to the movement type, and apply it to the content. They share
 * viewBounds and contentBounds, which UpdateBounds must refresh before anything reads them.
 * Advance also turns drag movement into velocity, glides or springs back after release, and then
 * brings the scrollbars and listeners up to date.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"

namespace zd {
namespace {

// Returns a reference so that loops over the axes (0 is x, 1 is y) can write through it.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.XMax() : r.YMax();
}
float Extent(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// How far an over-stretched drag shows: less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but does not reach it: in a view of 400, a stretch of 100
    // gives (1 - 1 / 1.1375) * 400, about 48.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero. `speed` is
    // carried from frame to frame by the caller, and `dt` must be above zero because the overshoot
    // branch divides by it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = (result - target) / dt;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : UiSystem::RectOf(*GetGameObject());
}

// On false, with no content or no view rectangle, the bounds keep their old values and callers
// must not go on to use them.
bool ScrollRect::UpdateBounds(bool relayout) {
    RectTransform* view = View();
    if (!content || !view) return false;
    if (relayout) UiSystem::RebuildLayout(*content->GetGameObject());
    viewBounds = view->CanvasRect();
    RectTransform::Frame f = content->GetFrame();
    contentBounds = f.CanvasRect();
    for (int axis = 0; axis < 2; ++axis) {
        // Pads small content to the view's size about its pivot, so that the end checks see no
        // gap. Content 300 wide in a view of 400 with pivot 0.5 starts 50 further left and counts
        // as 400 wide.
        float excess = Extent(viewBounds, axis) - Extent(contentBounds, axis);
        if (excess <= 0) continue;
        float pivot = At(content->pivot, axis);
        if (axis == 0) {
            contentBounds.x -= excess * pivot;
            contentBounds.width = viewBounds.width;
        } else {
            contentBounds.y -= excess * pivot;
            contentBounds.height = viewBounds.height;
        }
    }
    return true;
}

// Gives the correction that brings the content back to the view's end if it were first moved by
// `delta`; zero means no gap. A gap at the high end gives a positive value, one at the low end a
// negative value. The 0.001 tolerance keeps rounding errors from counting as gaps.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::UNRESTRICTED) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float min = Min(contentBounds, axis) + At(delta, axis);
        float max = Max(contentBounds, axis) + At(delta, axis);
        float maxOffset = Max(viewBounds, axis) - max;
        float minOffset = Min(viewBounds, axis) - min;
        if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
        else if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
    }
    return offset;
}

// This is the real corner, not the padded one in contentBounds, so the two may differ for small
// content. Callers therefore pass differences of positions to CalculateOffset.
Vector2 ScrollRect::ContentPosition() const {
    Rect r = content->CanvasRect();
    return {r.x, r.y};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector2 current = ContentPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // anchoredPosition is in the parent's units, so the canvas distance is divided by the parent's
    // scale. An axis scaled to zero cannot be moved and is left alone.
    Vector2 scale = content->ParentFrame().scale;
    Vector2 d = position - current;
    if (d.x == 0 && d.y == 0) return;
    if (scale.x != 0) content->anchoredPosition.x += d.x / scale.x;
    if (scale.y != 0) content->anchoredPosition.y += d.y / scale.y;
    UpdateBounds();
}

float ScrollRect::NormalizedOnAxis(int axis, bool relayout) {
    if (!UpdateBounds(relayout)) return 0;
    float hidden = Extent(contentBounds, axis) - Extent(viewBounds, axis);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.0001f) return Min(viewBounds, axis) > Min(contentBounds, axis) ? 1.0f : 0.0f;
    return (Min(viewBounds, axis) - Min(contentBounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    // Children added this frame count: lay out first.
    if (!UpdateBounds(true) || !std::isfinite(value)) return;
    float hidden = Extent(contentBounds, axis) - Extent(viewBounds, axis);
    // With a view from 0 to 400 and content 1000 high, 600 is hidden; value 0.25 puts the
    // content's lower end at -150. Values outside 0 to 1 are not clamped here.
    float wantedMin = Min(viewBounds, axis) - value * hidden;
    float d = wantedMin - Min(contentBounds, axis);
    if (std::fabs(d) <= 0.001f) return;
    Vector2 scale = content->ParentFrame().scale;
    float s = At(scale, axis);
    if (s == 0) return;
    At(content->anchoredPosition, axis) += d / s;
    // Stops the glide on this axis, which would otherwise carry the content away from the position
    // just set.
    At(velocity, axis) = 0;
    UpdateBounds();
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(0, value);
}
float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(1, value);
}

void ScrollRect::OnInitializePotentialDrag(const UiPointerEvent&) {
    // Pressing a gliding view stops it, even if no drag follows.
    velocity = {};
}

void ScrollRect::OnBeginDrag(const UiPointerEvent& e) {
    if (!UpdateBounds(true)) return;
    // OnDrag measures from these two starting points instead of adding up steps, so rubber-band
    // damping does not accumulate and the content returns when the pointer does.
    pointerStart = e.CanvasPosition();
    contentStart = ContentPosition();
    dragging = true;
}

void ScrollRect::OnDrag(const UiPointerEvent& e) {
    if (!dragging || !UpdateBounds()) return;
    Vector2 position = contentStart + (e.CanvasPosition() - pointerStart);
    Vector2 current = ContentPosition();
    Vector2 offset = CalculateOffset(position - current);
    position = position + offset;
    // Adding the offset has put the content exactly at its end. Elastic movement gives back a
    // damped part of the stretch; clamped movement stays at the end.
    if (movementType == MovementType::ELASTIC) {
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), Extent(viewBounds, axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const UiPointerEvent&) {
    dragging = false;
}

void ScrollRect::OnScroll(const UiPointerEvent& e) {
    if (dragging || !UpdateBounds(true)) return;
    Vector2 turn = e.wheel;
    // A one-axis view accepts a turn of the other axis when that is the larger. The sign flips for
    // horizontal views, so a turn of y = 1 becomes x = -1 and moves the content right by
    // scrollSensitivity.
    if (vertical && !horizontal) {
        if (std::fabs(turn.x) > std::fabs(turn.y)) turn.y = turn.x;
        turn.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(turn.y) > std::fabs(turn.x)) turn.x = -turn.y;
        turn.y = 0;
    }
    // Away from the player shows what is above (or to the left): the content moves down (right).
    const Vector2 current = ContentPosition();
    Vector2 position{current.x - turn.x * scrollSensitivity, current.y - turn.y * scrollSensitivity};
    if (movementType != MovementType::UNRESTRICTED) position = position + CalculateOffset(position - current);
    velocity = {};
    SetContentPosition(position);
}

void ScrollRect::ScrollIntoView(const Rect& target, float margin) {
    if (dragging || !UpdateBounds(true)) return;
    const Vector2 current = ContentPosition();
    Vector2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float lo = Min(target, axis) - margin, hi = Max(target, axis) + margin;
        // A target that cannot fit with its margins is aligned by its low end. Otherwise it moves
        // just far enough: with a view from 0 to 400, a range of 340 to 460 moves the content by
        // -60.
        if (hi - lo >= Extent(viewBounds, axis) || lo < Min(viewBounds, axis))
            At(position, axis) += Min(viewBounds, axis) - lo;
        else if (hi > Max(viewBounds, axis))
            At(position, axis) += Max(viewBounds, axis) - hi;
    }
    if (movementType != MovementType::UNRESTRICTED) position = position + CalculateOffset(position - current);
    velocity = {};
    SetContentPosition(position);
}

// A version other than the one stored after our last write means that something else moved the
// bar, so the content must follow it.
void ScrollRect::FollowScrollbars() {
    if (horizontalScrollbar && horizontalScrollbar->ValueVersion() != seenHorizontalBar)
        SetHorizontalNormalizedPosition(horizontalScrollbar->Value());
    if (verticalScrollbar && verticalScrollbar->ValueVersion() != seenVerticalBar)
        SetVerticalNormalizedPosition(verticalScrollbar->Value());
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (horizontalScrollbar) {
        float w = contentBounds.width;
        // The handle shows the visible share and shrinks while overstretched: view 400 and content
        // 1000 give 0.4, or 0.3 when pulled 100 past an end.
        horizontalScrollbar->SetSize(w > 0 ? (viewBounds.width - std::fabs(offset.x)) / w : 1);
        horizontalScrollbar->SetValueWithoutNotify(NormalizedOnAxis(0, false));
        // Recorded after the write, or FollowScrollbars would take our own update for a move by
        // the user.
        seenHorizontalBar = horizontalScrollbar->ValueVersion();
    }
    if (verticalScrollbar) {
        float h = contentBounds.height;
        verticalScrollbar->SetSize(h > 0 ? (viewBounds.height - std::fabs(offset.y)) / h : 1);
        verticalScrollbar->SetValueWithoutNotify(NormalizedOnAxis(1, false));
        seenVerticalBar = verticalScrollbar->ValueVersion();
    }
}

void ScrollRect::Advance(float, float dt) {
    if (!IsActiveAndEnabled()) return;
    // Must run before UpdateScrollbars, which overwrites the bars' values and would lose the
    // user's move.
    FollowScrollbars();
    if (!UpdateBounds(true)) return;
    Vector2 offset = CalculateOffset({});
    Vector2 position = ContentPosition();
    if (dt > 0 && !dragging && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) {
                At(velocity, axis) = 0;
                continue;
            }
            float& speed = At(velocity, axis);
            // Springing back takes precedence over gliding while the content is past an end.
            if (movementType == MovementType::ELASTIC && At(offset, axis) != 0) {
                float p = At(position, axis);
                At(position, axis) = SmoothDamp(p, p + At(offset, axis), speed, elasticity, dt);
                // Below one unit per second the movement ends, so the tail of the slowdown does
                // not keep the content moving.
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at rate 0.135, half a
                // second leaves about 0.37 of the speed.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::CLAMPED)
            position = position + CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    Vector2 now = ContentPosition();
    // Measures the speed for the glide after release. Blending by dt * 10, about 0.16 at 16 ms,
    // smooths out uneven pointer steps; the cap at 1 keeps long frames from overshooting the
    // measured speed.
    if (dragging && inertia && dt > 0 && hasPrevious) {
        Vector2 fresh = (now - previousPosition) / dt;
        float k = std::min(1.0f, dt * 10);
        velocity = velocity + (fresh - velocity) * k;
    }
    // The first pass after enabling counts as moved, so listeners receive a starting position.
    bool moved = !hasPrevious || now.x != previousPosition.x || now.y != previousPosition.y;
    previousPosition = now;
    hasPrevious = true;
    UpdateScrollbars(CalculateOffset({}));
    // The layout is already current from the start of this call, so it is not rebuilt.
    if (moved) onValueChanged.Invoke({NormalizedOnAxis(0, false), NormalizedOnAxis(1, false)});
}

void ScrollRect::OnEnable() {
    GetRuntime().AddAdvancer(this);
    registered = true;
}

void ScrollRect::OnDisable() {
    if (registered) GetRuntime().RemoveAdvancer(this);
    registered = false;
    dragging = false;
    velocity = {};
    // Forgets the old position, so that re-enabling does not read a move made meanwhile as drag
    // speed.
    hasPrevious = false;
}

}  // namespace zd
