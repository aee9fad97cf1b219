/*
 * A click flips the stored preference first and then picks the sprite from what is stored, not
 * from the click.
 */
#include "screens/AimGuideSwitch.h"

#include "persistence/Prefs.h"
#include "platform/ui/UiImage.h"
#include "shell/AudioManager.h"

namespace zd {

void AimGuideSwitch::UpdateAimGuideBtn() {
    const Prefs* prefs = Prefs::Instance();
    if (!aimGuideBtnImg) return;
    // Without preferences the guide counts as off.
    aimGuideBtnImg->sprite = prefs && prefs->IsAimGuideOn() ? aimGuideOnSprite : aimGuideOffSprite;
}

void AimGuideSwitch::AimGuideBtn_OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (Prefs* prefs = Prefs::Instance()) prefs->SetIsAimGuideOn(!prefs->IsAimGuideOn());
    UpdateAimGuideBtn();
}

}  // namespace zd
