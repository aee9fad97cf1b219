#pragma once
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"
#include "platform/IAdvancer.h"

namespace zd {

// Plays clips on its object, in game time or (useRealTime) in real time, so that overlays can
// animate while the game is paused. Clip events call named functions on the object's
// components (Component::ReceiveAnimationEvent).
class Animation : public Component, public IAdvancer {
  public:
    AnimationClipPtr clip;  // the default clip
    std::vector<AnimationClipPtr> clips;
    bool playAutomatically = false;
    bool useRealTime = false;

    void AddClip(AnimationClipPtr c);
    AnimationClipPtr GetClip(std::string_view name) const;
    // Starts the clip from its beginning (its first frame is applied at once). False if there
    // is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    bool Play(const AnimationClipPtr& c);
    void Stop();
    bool IsPlaying() const { return playing != nullptr; }
    const AnimationClipPtr& Current() const { return playing; }
    float CurrentTime() const { return currentTime; }
    // Applies the clip at time t without playing it.
    void Sample(const AnimationClip& c, float t);

    void Advance(float gameDeltaTime, float realDeltaTime) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void FireEvents(const AnimationClip& c, float from, float to, bool includeFrom);
    AnimationClipPtr playing;
    float currentTime = 0;
    bool firstAdvance = false;
    bool registered = false;
};

}  // namespace zd
