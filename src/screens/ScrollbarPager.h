#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/ui/PointerHandler.h"

namespace zd {

class ScrollRect;
class Scrollbar;

// A pager over a scrollbar with five stops (0, 0.25, 0.5, 0.75, 1): a swipe of more than 70
// world units, a left/right button or a numbered button starts a move, and the bar's value
// glides toward the stop at 0.8 per second of game time, settling once within 0.02.
class ScrollbarPager : public Component, public PointerHandler {
  public:
    static constexpr float kSwipeDistance = 70;
    static constexpr float kSpeed = 0.8f;
    static constexpr float kSettle = 0.02f;

    Scrollbar* m_Scrollbar = nullptr;
    ScrollRect* m_ScrollRect = nullptr;
    float mTargetValue = 0;
    bool mNeedMove = false;
    Vector2 offSet;

    // The previous stop below the bar's value / the next one above it.
    void OnButtonleft();
    void OnButtonRight();
    // Stop by number, 1 to 5 (OnButtonClick) or 0 to 5 with 0 as 1 (ButtonClick); another
    // number logs "!!!!!" and keeps the target. A move starts either way.
    void OnButtonClick(int value);
    void ButtonClick(int value);

    bool TakesPress() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    // The swipe in world units, for callers without pointer events.
    void Press(float worldX);
    void Release(float worldX);

  protected:
    void Start() override;
    void Update() override;

  private:
    float Value() const;
};

// The older name, kept for scenes written against it.
using topPanelScr = ScrollbarPager;

}  // namespace zd
