#include "screens/OverlayUI.h"

#include <algorithm>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

bool EndsWithHideEvent(const AnimationClip& clip) {
    return std::any_of(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& e) { return e.function == OverlayUI::HIDE_ENDED_EVENT; });
}

}  // namespace

void OverlayUI::Awake() {
    if (!anim) anim = GetComponent<Animation>();
    if (ui) ui->SetActive(false);
}

void OverlayUI::ShowOverlay() {
    if (ui) ui->SetActive(true);
    if (anim && showClip) anim->Play(showClip);
}

void OverlayUI::HideOverlay() {
    if (anim && hideClip && EndsWithHideEvent(*hideClip) && anim->IsActiveAndEnabled()) {
        anim->Play(hideClip);
        return;
    }
    if (hideClip && !EndsWithHideEvent(*hideClip))
        Log::Error("The hide clip '" + hideClip->name + "' of '" + GetGameObject()->name +
                   "' has no HideAnim_OnEnded event; the overlay is hidden at once.");
    HideAnim_OnEnded();
}

void OverlayUI::HideAnim_OnEnded() {
    if (ui) ui->SetActive(false);
}

void OverlayUI::PlaySwooshSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySwooshSound();
}

bool OverlayUI::ReceiveAnimationEvent(std::string_view function) {
    if (function == HIDE_ENDED_EVENT) {
        HideAnim_OnEnded();
        return true;
    }
    if (function == SWOOSH_EVENT) {
        PlaySwooshSound();
        return true;
    }
    return false;
}

}  // namespace zd
