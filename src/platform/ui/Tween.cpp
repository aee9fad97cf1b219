/*
 * Animates one anchored y position, with a single reusable Tween component per object.
 * MoveAnchoredY resets it and returns it, so that the setters can be chained before the first
 * step; the runtime then calls Advance while the component is enabled, until the end value is
 * reached and the completion action runs.
 */
#include "platform/ui/Tween.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace zd {

Tween* Tween::MoveAnchoredY(RectTransform& target, float to, float duration) {
    GameObject* o = target.GetGameObject();
    Tween* t = o->GetComponent<Tween>();
    // A reused component has all its settings reset below, so ease, clock and completion action
    // don't carry over. The replaced tween's action is dropped without running.
    if (!t) t = o->AddComponent<Tween>();
    t->target = &target;
    t->from = target.anchoredPosition.y;
    t->to = to;
    t->duration = std::max(0.0f, duration);
    t->elapsed = 0;
    t->ease = Ease::EASE_OUT_QUAD;
    t->useRealTime = false;
    t->onComplete = nullptr;
    t->running = true;
    t->startFrame = o->GetRuntime().time.frameCount;
    return t;
}

Tween* Tween::SetEase(Ease value) {
    ease = value;
    return this;
}

Tween* Tween::SetUseRealTime(bool value) {
    useRealTime = value;
    return this;
}

Tween* Tween::SetOnComplete(std::function<void()> action) {
    onComplete = std::move(action);
    return this;
}

float Tween::Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::LINEAR:
            return t;
        case Ease::EASE_IN_QUAD:
            return t * t;
        case Ease::EASE_OUT_QUAD:
            // Fast first, then slowing: half the time covers 0.75 of the way, so a move from 10 to
            // 40 is at 32.5.
            return 1 - (1 - t) * (1 - t);
        case Ease::EASE_IN_OUT_QUAD:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void Tween::Advance(float gameDeltaTime, float realDeltaTime) {
    if (!running || !target || !IsActiveAndEnabled()) return;
    // The frame that started the tween had already passed when it began.
    if (GetRuntime().time.frameCount == startFrame) return;
    elapsed += useRealTime ? realDeltaTime : gameDeltaTime;
    // A zero duration finishes on the first counted step instead of dividing by zero.
    float t = duration > 0 ? elapsed / duration : 1.0f;
    target->anchoredPosition.y = from + (to - from) * Evaluate(ease, t);
    if (t >= 1) {
        // Lands on the exact end value, free of rounding from the interpolation.
        target->anchoredPosition.y = to;
        // Cleared before the action runs; clearing it afterwards would stop a tween the action had
        // started.
        running = false;
        // Moved out first: the action may start another tween on this object.
        std::function<void()> done = std::move(onComplete);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        onComplete = nullptr;
        if (done) done();
    }
}

void Tween::OnEnable() {
    GetRuntime().AddAdvancer(this);
    registered = true;
}

void Tween::OnDisable() {
    if (registered) GetRuntime().RemoveAdvancer(this);
    registered = false;
}

}  // namespace zd
