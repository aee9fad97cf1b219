#pragma once
#include "platform/Sprite.h"
#include "screens/OverlayUI.h"

namespace zd {

class CanvasGroup;
class UiImage;

// The settings panel of the main menu: the sound and music switches, Share and Rate. Unlike the
// other panels its `ui` is never deactivated: the clips move it on and off the screen. While it
// is off (from the start of its hide clip, and before its first show) the group on `ui` lets
// touches through to the menu underneath.
//
// The switch pictures are redrawn from Prefs when the scene starts and after every change; the
// switches themselves are the audio manager's, which applies them at once and stores them.
class SettingsUI : public OverlayUI {
  public:
    UiImage* soundBtnImg = nullptr;
    SpritePtr soundOnSprite;
    SpritePtr soundOffSprite;
    UiImage* musicBtnImg = nullptr;
    SpritePtr musicOnSprite;
    SpritePtr musicOffSprite;

    void ShowSettings();
    void HideSettings();
    // Shown and not on its way out: what the back key closes.
    bool IsShown() const { return shown; }
    // The panel stays where the clip left it.
    void HideAnim_OnEnded() override {}

    void UpdateSoundBtn();
    void UpdateMusicBtn();
    void SoundBtn_OnClick();
    void MusicBtn_OnClick();
    void ShareBtn_OnClick();
    void RateUsBtn_OnClick();
    void CloseBtn_OnClick();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetTakesTouches(bool takes);

    bool shown = false;
};

}  // namespace zd
