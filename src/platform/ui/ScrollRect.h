#pragma once
#include <cstdint>

#include "platform/IAdvancer.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace zd {

class RectTransform;
class Scrollbar;

// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when null),
// which clips it. Released, the content glides on and slows down (inertia), and springs
// back inside the viewport when dragged past an end (elastic). Runs in real time, so it
// scrolls while the game is paused.
//
// Normalized positions: 0 shows the left (bottom) end of the content, 1 the right (top) end.
// Linked scrollbars follow the content, and moving a scrollbar moves the content.
class ScrollRect : public UiBehaviour, public PointerHandler, public IAdvancer {
  public:
    enum class MovementType { UNRESTRICTED, ELASTIC, CLAMPED };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::ELASTIC;
    float elasticity = 0.1f;  // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 96;     // canvas units per notch of the mouse wheel
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    // Raised with the normalized position whenever the content moved.
    UiEvent<Vector2> onValueChanged;
    Vector2 velocity;  // canvas units per second

    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    Vector2 NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void StopMovement() { velocity = {}; }
    // Moves the content the least that shows `target` (canvas units) with `margin` round it,
    // never past an end.
    void ScrollIntoView(const Rect& target, float margin);
    RectTransform* ViewRect() const { return View(); }
    bool IsDragging() const { return dragging; }

    bool TakesDrag() const override { return true; }
    void OnInitializePotentialDrag(const UiPointerEvent& e) override;
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;
    bool TakesScroll() const override { return true; }
    // The wheel moves the content straight away, along the one axis of a one-axis view, and
    // never past an end.
    void OnScroll(const UiPointerEvent& e) override;

    void Advance(float gameDeltaTime, float realDeltaTime) override;
    Role UiRole() const override { return Role::SCROLL_RECT; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    RectTransform* View() const;
    // View and content bounds in canvas units; content smaller than the view is treated as
    // view-sized, placed by its pivot.
    // With `relayout`, the content's grids are laid out first.
    bool UpdateBounds(bool relayout = false);
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 ContentPosition() const;  // canvas position of the content's lower-left corner
    void SetContentPosition(Vector2 position);
    float NormalizedOnAxis(int axis, bool relayout = true);
    void SetNormalizedOnAxis(int axis, float value);
    void UpdateScrollbars(Vector2 offset);
    void FollowScrollbars();

    Rect viewBounds;
    Rect contentBounds;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    bool hasPrevious = false;
    bool dragging = false;
    bool registered = false;
    uint64_t seenHorizontalBar = 0;  // the bars' value versions after our own writes
    uint64_t seenVerticalBar = 0;
};

}  // namespace zd
