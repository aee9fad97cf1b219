/*
 * Fills one list entry from the caller's text, sprite and click action; a part that is not set is
 * skipped and the others are still filled.
 */
#include "screens/LevelItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

namespace zd {

void LevelItem::Init(std::string_view text, SpritePtr bgSprite, std::function<void()> clickAction) {
    if (bgImage) bgImage->sprite = std::move(bgSprite);
    if (levelNumberTxt) levelNumberTxt->text = text;
    if (button) button->Bind(std::move(clickAction));
}

}  // namespace zd
