/*
 * Shows and hides a panel in two stages: the object is active before its show clip plays, and
 * stays active until the hide has ended.
 */
#include "screens/OverlayUI.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"

namespace zd {

void OverlayUI::Awake() {
    AnimatedPanel::Awake();
    if (ui) ui->SetActive(false);
}

void OverlayUI::ShowOverlay() {
    if (ui) ui->SetActive(true);
    if (anim && showClip) anim->Play(showClip);
}

void OverlayUI::HideOverlay() {
    PlayHideClip(true);
}

void OverlayUI::HideAnim_OnEnded() {
    if (ui) ui->SetActive(false);
}

}  // namespace zd
