#pragma once
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace zd {

class UiImage;

// The settings panel's aim guide switch, beside its sound and music switches: a button whose
// picture shows whether the guide is on. The panel's button calls AimGuideBtn_OnClick; the
// picture is drawn from the preferences when the scene starts and after every change, so it
// never disagrees with them.
class AimGuideSwitch : public Component {
  public:
    UiImage* aimGuideBtnImg = nullptr;
    SpritePtr aimGuideOnSprite;
    SpritePtr aimGuideOffSprite;

    // Shows aimGuideOnSprite while the guide is on, else aimGuideOffSprite.
    void UpdateAimGuideBtn();
    // The button sound, then the guide switched over and the picture redrawn.
    void AimGuideBtn_OnClick();

  protected:
    void Start() override { UpdateAimGuideBtn(); }
};

}  // namespace zd
