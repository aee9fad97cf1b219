#pragma once
#include <string_view>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace zd {

class Animation;
class GameObject;

// What the in-game overlays share: the panel `ui` starts hidden, is shown by activating it and
// playing the show clip, and is hidden by the hide clip, whose event HideAnim_OnEnded
// deactivates it. The animation player sits on the overlay's own object (not on `ui`, so that
// it keeps running while the panel is hidden); its clips call HideAnim_OnEnded and
// PlaySwooshSound through animation events.
//
// A hide without a player or a clip, or with a clip that carries no HideAnim_OnEnded event,
// ends at once: an overlay that could never finish hiding would leave a paused game paused.
class OverlayUI : public Component {
  public:
    GameObject* ui = nullptr;
    AnimationClipPtr showClip;
    AnimationClipPtr hideClip;
    Animation* anim = nullptr;  // looked up on this object when it is created, unless set

    // Event at the end of the hide clip.
    virtual void HideAnim_OnEnded();
    // Event inside the clips.
    void PlaySwooshSound();

    bool ReceiveAnimationEvent(std::string_view function) override;

    static constexpr std::string_view HIDE_ENDED_EVENT = "HideAnim_OnEnded";
    static constexpr std::string_view SWOOSH_EVENT = "PlaySwooshSound";

  protected:
    void Awake() override;
    void ShowOverlay();
    void HideOverlay();
};

}  // namespace zd
