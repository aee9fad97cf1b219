/*
 * Runs the settings panel, which stays active and is moved by its clips, so visibility is kept in
 * the flag `shown` and in a CanvasGroup that turns touches on or off. Showing and hiding change
 * both at once, before the clip plays. The switch buttons change the setting through AudioManager
 * and then redraw their picture from Prefs.
 */
#include "screens/SettingsUI.h"

#include "persistence/Prefs.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "screens/MainMenu.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

void ShowSwitch(UiImage* image, bool on, const SpritePtr& onSprite, const SpritePtr& offSprite) {
    if (image) image->sprite = on ? onSprite : offSprite;
}

}  // namespace

void SettingsUI::Awake() {
    // OverlayUI::Awake is not called, because it would deactivate `ui`; the animation player is
    // therefore looked up here.
    if (!anim) anim = GetComponent<Animation>();
    SetTakesTouches(false);
}

void SettingsUI::Start() {
    UpdateSoundBtn();
    UpdateMusicBtn();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMusic(AudioManager::BGMusicType::MENU);
}

void SettingsUI::ShowSettings() {
    shown = true;
    SetTakesTouches(true);
    if (anim && showClip) anim->Play(showClip);
}

void SettingsUI::HideSettings() {
    // Cleared before the clip starts, so the back key no longer sees this panel and touches reach
    // the menu while it slides out.
    shown = false;
    SetTakesTouches(false);
    if (anim && hideClip) anim->Play(hideClip);
}

void SettingsUI::SetTakesTouches(bool takes) {
    if (!ui) return;
    CanvasGroup* group = ui->GetComponent<CanvasGroup>();
    // The group is added on first use, so the panel needs none set up beforehand.
    if (!group) group = ui->AddComponent<CanvasGroup>();
    group->blocksRaycasts = takes;
    group->interactable = takes;
}

void SettingsUI::UpdateSoundBtn() {
    const Prefs* prefs = Prefs::Instance();
    // Without Prefs the switch is drawn as on.
    ShowSwitch(soundBtnImg, !prefs || prefs->IsSoundOn(), soundOnSprite, soundOffSprite);
}

void SettingsUI::UpdateMusicBtn() {
    const Prefs* prefs = Prefs::Instance();
    ShowSwitch(musicBtnImg, !prefs || prefs->IsMusicOn(), musicOnSprite, musicOffSprite);
}

void SettingsUI::SoundBtn_OnClick() {
    // The click sounds before the toggle and so under the old setting: switching sound off is
    // still heard.
    PlayBtnSound();
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleSound();
    // Must follow the toggle, since the picture is drawn from the stored value.
    UpdateSoundBtn();
}

void SettingsUI::MusicBtn_OnClick() {
    PlayBtnSound();
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleMusic();
    UpdateMusicBtn();
}

void SettingsUI::ShareBtn_OnClick() {
    MainMenu::ShareGame();
}

void SettingsUI::RateUsBtn_OnClick() {
    MainMenu::RateGame();
}

void SettingsUI::CloseBtn_OnClick() {
    PlayBtnSound();
    HideSettings();
}

}  // namespace zd
