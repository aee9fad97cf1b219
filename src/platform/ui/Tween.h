#pragma once
#include <functional>

#include "platform/IAdvancer.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class RectTransform;

// Moves an interface element's anchored y position from where it is to a target over a
// duration, in game time unless told otherwise. The tween lives on the element's object, so
// it ends with it; a new tween on the same object replaces the running one. Time starts
// counting from the frame after the call.
//   Tween::MoveAnchoredY(*rect, y + 30, 1.0f)->SetOnComplete([] { ... });
class Tween : public UiBehaviour, public IAdvancer {
  public:
    enum class Ease { LINEAR, EASE_IN_QUAD, EASE_OUT_QUAD, EASE_IN_OUT_QUAD };

    static Tween* MoveAnchoredY(RectTransform& target, float to, float duration);

    Tween* SetEase(Ease value);
    Tween* SetUseRealTime(bool value);
    Tween* SetOnComplete(std::function<void()> action);
    bool IsRunning() const { return running; }
    // Stops where it is; the completion action does not run.
    void Cancel() { running = false; }

    static float Evaluate(Ease ease, float t);

    void Advance(float gameDeltaTime, float realDeltaTime) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    RectTransform* target = nullptr;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    Ease ease = Ease::EASE_OUT_QUAD;
    bool useRealTime = false;
    bool running = false;
    bool registered = false;
    int64_t startFrame = 0;
    std::function<void()> onComplete;
};

}  // namespace zd
