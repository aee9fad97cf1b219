#include "screens/LevelItem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

namespace zd {

void LevelItem::Init(std::string_view text, SpritePtr bgSprite, std::function<void()> clickAction) {
    if (bgImage) bgImage->sprite = std::move(bgSprite);
    if (levelNumberTxt) levelNumberTxt->text = text;
    if (button) button->Bind(std::move(clickAction));
}

void LevelItem::SetStars(int earned) {
    shownStars = earned < 0 ? -1 : std::min(earned, 3);
    for (int k = 0; k < 3; ++k) {
        if (!stars[k]) continue;
        stars[k]->GetGameObject()->SetActive(shownStars >= 0);
        stars[k]->color = k < shownStars ? starColor : emptyStarColor;
    }
}

}  // namespace zd
