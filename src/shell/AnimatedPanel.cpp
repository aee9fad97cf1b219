/*
 * Starts a panel's hide clip and turns the clip's events into calls. The event named
 * HIDE_ENDED_EVENT arrives through ReceiveAnimationEvent and calls the subclass's
 * HideAnim_OnEnded; when the clip cannot be relied on for that, PlayHideClip makes the call
 * itself, so the hide may be finished before PlayHideClip returns.
 */
#include "shell/AnimatedPanel.h"

#include <algorithm>
#include <string>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

bool EndsWithHideEvent(const AnimationClip& clip) {
    // Looks for the event anywhere in the clip; its time is not checked.
    return std::any_of(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& e) { return e.function == AnimatedPanel::HIDE_ENDED_EVENT; });
}

}  // namespace

void AnimatedPanel::Awake() {
    if (!anim) anim = GetComponent<Animation>();
}

void AnimatedPanel::PlayHideClip(bool restart) {
    if (anim && hideClip && EndsWithHideEvent(*hideClip) && anim->IsActiveAndEnabled()) {
        if (restart || anim->Current() != hideClip) anim->Play(hideClip);
        return;
    }
    if (hideClip && !EndsWithHideEvent(*hideClip))
        WiringError("The hide clip '" + hideClip->name + "' of '" + GetGameObject()->name +
                    "' has no HideAnim_OnEnded event; it is hidden at once.");
    // Also reached, without a logged error, when the player or the clip is missing or the player
    // is inactive.
    HideAnim_OnEnded();
}

void AnimatedPanel::PlaySwooshSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySwooshSound();
}

bool AnimatedPanel::ReceiveAnimationEvent(std::string_view function) {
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
