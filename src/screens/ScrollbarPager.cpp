/*
 * Moves a scrollbar between fixed stops. Buttons and swipes only choose mTargetValue and raise
 * mNeedMove; Update then does the moving, a little each frame, and lowers the flag on arrival. A
 * new request during a glide simply replaces the target, and the next stop is chosen from the
 * bar's current value, not from the old target.
 */
#include "screens/ScrollbarPager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiPointerEvent.h"

namespace zd {
namespace {

constexpr std::array<float, 5> kStops{0, 0.25f, 0.5f, 0.75f, 1};

// Without a main camera the screen x is used as it is, so the swipe distance is then measured in
// pixels.
float WorldX(Vector2 screen) {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).x : screen.x;
}

}  // namespace

float ScrollbarPager::Value() const {
    return m_Scrollbar ? m_Scrollbar->Value() : 0.0f;
}

void ScrollbarPager::Start() {
    if (m_Scrollbar) m_Scrollbar->SetValue(0);
}

// Searches downward for the first stop strictly below the value: 0.6 gives 0.5, and 0.5 itself
// gives 0.25. At 0 none matches and the target stays unchanged.
void ScrollbarPager::OnButtonleft() {
    const float v = Value();
    for (int i = 3; i >= 0; --i)
        if (v > kStops[static_cast<size_t>(i)]) {
            mTargetValue = kStops[static_cast<size_t>(i)];
            break;
        }
    mNeedMove = true;
}

void ScrollbarPager::OnButtonRight() {
    const float v = Value();
    for (size_t i = 1; i < kStops.size(); ++i)
        if (v < kStops[i]) {
            mTargetValue = kStops[i];
            break;
        }
    mNeedMove = true;
}

void ScrollbarPager::OnButtonClick(int value) {
    if (value >= 1 && value <= 5)
        mTargetValue = kStops[static_cast<size_t>(value - 1)];
    else
        WiringError("!!!!!");
    mNeedMove = true;
}

void ScrollbarPager::ButtonClick(int value) {
    OnButtonClick(value == 0 ? 1 : value);
}

void ScrollbarPager::Press(float worldX) {
    offSet.x = worldX;
}

// A drag to the right goes to a lower stop, one to the left to a higher stop. Exactly 70 units is
// not yet a swipe. offSet.x holds the press position until here and the distance afterwards, so
// each release needs its own press.
void ScrollbarPager::Release(float worldX) {
    const float d = worldX - offSet.x;
    offSet.x = d;
    if (std::fabs(d) <= kSwipeDistance) return;
    if (d > 0)
        OnButtonleft();
    else
        OnButtonRight();
}

void ScrollbarPager::OnPointerDown(const UiPointerEvent& e) {
    Press(WorldX(e.position));
}

void ScrollbarPager::OnPointerUp(const UiPointerEvent& e) {
    Release(WorldX(e.position));
}

void ScrollbarPager::Update() {
    if (!mNeedMove || !m_Scrollbar) return;
    const float v = m_Scrollbar->Value();
    if (std::fabs(v - mTargetValue) < kSettle) {
        m_Scrollbar->SetValue(mTargetValue);
        mNeedMove = false;
        return;
    }
    // The min and max keep a long frame from overshooting: from 0.45 toward 0.5, a step of 0.08
    // stops at 0.5.
    const float step = kSpeed * Time::DeltaTime();
    m_Scrollbar->SetValue(v < mTargetValue ? std::min(mTargetValue, v + step)
                                           : std::max(mTargetValue, v - step));
}

}  // namespace zd
