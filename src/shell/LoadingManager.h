#pragma once
#include <string_view>

#include "platform/AnimationClip.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/SharedInstance.h"

namespace zd {

// The scene-transition overlay: its object carries an animation player with the two clips.
// The swoosh of a transition comes from events inside the clips (PlaySwooshSound), not from
// the routine.
class LoadingManager : public Component, public SharedInstance<LoadingManager> {
  public:
    AnimationClipPtr loadingInClip;   // from the scene
    AnimationClipPtr loadingOutClip;  // from the scene

    // Plays the in clip, waits 1 s of game time (so not while the game is paused), then plays
    // the out clip. Holds no state between runs: it can be started again at any time.
    Coroutine LoadingCoroutine();
    void PlaySwooshSound();

    bool ReceiveAnimationEvent(std::string_view function) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd
