/*
 * Pages through the content by setting its local y to a multiple of kPageStep. No page number is
 * stored: Page works it out from the position, so buttons, swipes and outside moves cannot
 * disagree. Swipes are judged by x alone, although the content moves along y.
 */
#include "screens/UIScrollContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace zd {

void UIScrollContent::Start() {
    GetGameObject()->transform.localPosition = {0, 0, 0};
    ScaleImage(0, 0.8f);
}

void UIScrollContent::Update() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // Only finger 0 counts, so a second finger cannot replace the start point in the middle of
        // a swipe.
        if (t.fingerId != 0) continue;
        if (t.phase == TouchPhase::BEGAN) OnPress(t.position);
        if (t.phase == TouchPhase::ENDED) OnRelease(t.position);
    }
}

// Rounds to the nearest page, then clamps: y 700 is 1.37 steps and gives page 1, y 800 gives page
// 2, and a negative y gives page 0.
int UIScrollContent::Page() const {
    const float y = GetGameObject()->transform.localPosition.y;
    return std::clamp(static_cast<int>(std::lround(y / kPageStep)), 0, kLastPage);
}

void UIScrollContent::ScaleImage(int page, float scale) {
    const std::string name = "Image (" + std::to_string(page) + ")";
    GameObject* image = GetGameObject()->FindDescendant(name);
    if (!image) {
        WiringError("The pager '" + GetGameObject()->name + "' has no page image '" + name + "'.");
        return;
    }
    image->transform.localScale = {scale, scale, scale};
}

void UIScrollContent::ButtonClick(int value) {
    const int page = std::clamp(value, 0, kLastPage);
    GetGameObject()->transform.localPosition = {0, static_cast<float>(page) * kPageStep, 0};
}

void UIScrollContent::OnPress(Vector2 position) {
    touchfirst = position;
}

// On page 1 a swipe left sets y to 1020. A tap, or a swipe past either end, keeps the page but
// still snaps the content to it and leaves the image scales alone.
void UIScrollContent::OnRelease(Vector2 position) {
    touchsecond = position;
    const int page = Page();
    int next = page;
    if (page < kLastPage && touchsecond.x < touchfirst.x)
        next = page + 1;
    else if (page > 0 && touchsecond.x > touchfirst.x)
        next = page - 1;
    GetGameObject()->transform.localPosition = {0, static_cast<float>(next) * kPageStep, 0};
    if (next == page) return;
    ScaleImage(page, 0.5f);
    ScaleImage(next, 0.8f);
}

}  // namespace zd
