/*
 * Shows one entry of the level list and plays its refusing shake. Init and SetStars fill the entry
 * in; Shake only starts a countdown, which Update then turns into a sideways offset frame by frame
 * until it reaches zero.
 */
#include "screens/LevelItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace zd {

void LevelItem::Init(std::string_view text, SpritePtr bgSprite, std::function<void()> clickAction) {
    if (bgImage) bgImage->sprite = std::move(bgSprite);
    if (levelNumberTxt) levelNumberTxt->text = text;
    if (button) button->Bind(std::move(clickAction));
}

void LevelItem::SetStars(int earned) {
    // Any negative count becomes -1, which hides the stars, and a count above 3 becomes 3.
    shownStars = earned < 0 ? -1 : std::min(earned, 3);
    for (int k = 0; k < 3; ++k) {
        if (!stars[k]) continue;
        stars[k]->GetGameObject()->SetActive(shownStars >= 0);
        stars[k]->color = k < shownStars ? starColor : emptyStarColor;
    }
}

void LevelItem::Shake() {
    // Shaking again midway starts over at full width.
    shakeLeft = kShakeSeconds;
}

void LevelItem::Update() {
    if (shakeLeft <= 0) return;
    shakeLeft = std::max(0.0f, shakeLeft - Time::UnscaledDeltaTime());
    // Runs from 0 to 1 over the shake. After 0.03 of the 0.36 seconds it is 1/12, the sine is at
    // its peak and the offset is 9 * 11/12 = 8.25 units.
    const float u = 1 - shakeLeft / kShakeSeconds;
    // Three swings, each smaller, ending where the list put the entry.
    const float swing = std::sin(u * 3 * 2 * std::numbers::pi_v<float>) * kShakeWidth * (1 - u);
    RectTransform::Of(GetGameObject())->nudge.x = shakeLeft > 0 ? swing : 0;
}

void LevelItem::OnDisable() {
    // Update stops while the entry is disabled, so without this reset it would come back off its
    // place and finish an old shake.
    shakeLeft = 0;
    if (auto* rect = GetGameObject()->GetComponent<RectTransform>()) rect->nudge = {};
}

}  // namespace zd
