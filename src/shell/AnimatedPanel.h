#pragma once
#include <string_view>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace zd {

class Animation;

// A panel shown and hidden by clips on its object's own animation player (the popups and the
// in-game overlays). The hide clip ends with the HideAnim_OnEnded event, which finishes the
// hide; both clips may call PlaySwooshSound. A hide without a player or a clip, or with a clip
// that carries no HideAnim_OnEnded event, finishes at once: a panel that could never finish
// hiding would stay in the player's way.
class AnimatedPanel : public Component {
  public:
    AnimationClipPtr showClip;
    AnimationClipPtr hideClip;
    Animation* anim = nullptr;  // looked up on this object when it is created, unless set

    // Event at the end of the hide clip.
    virtual void HideAnim_OnEnded() = 0;
    // Event inside the clips.
    void PlaySwooshSound();

    bool ReceiveAnimationEvent(std::string_view function) override;

    static constexpr std::string_view HIDE_ENDED_EVENT = "HideAnim_OnEnded";
    static constexpr std::string_view SWOOSH_EVENT = "PlaySwooshSound";

  protected:
    void Awake() override;
    // Plays the hide clip, or finishes the hide at once when it could not end it. With
    // `restart` false a hide clip already playing is left to go on.
    void PlayHideClip(bool restart);
};

}  // namespace zd
