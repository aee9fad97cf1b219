#pragma once
#include <cstdint>

#include "platform/Vector2.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zd {

class RectTransform;

// A bar with a handle whose position stands for a value from 0 to 1 and whose length for
// `Size()` (the visible share of a scroll view). The handle moves inside its parent's
// rectangle; pressing the bar off the handle moves the handle there, dragging moves it along.
class Scrollbar : public Selectable {
  public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LEFT_TO_RIGHT;
    int numberOfSteps = 0;  // above 1: the value snaps to that many evenly spaced stops
    // Raised when the value changes, by the pointer or by SetValue.
    UiEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Counts value changes from any source, so that a linked scroll view can tell that someone
    // else moved the bar.
    uint64_t ValueVersion() const { return valueVersion; }
    float Size() const { return size; }
    void SetSize(float s);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    int Axis() const;
    bool Reversed() const;
    float Snap(float v) const;
    void Set(float v, bool notify);
    void MoveHandleTo(Vector2 canvasPoint);
    void UpdateVisuals();

    float value = 0;
    float size = 0.2f;
    uint64_t valueVersion = 0;
    Vector2 dragOffset;  // from the handle's centre to where it was grabbed, canvas units
};

}  // namespace zd
