/*
 * Moves the playing clip forward by the time step it is given, writes its curve values to the
 * object and its children, and calls the events the step passed. Starting a clip only sets the
 * shared playback state and applies the first frame; after that Advance drives Sample and
 * FireEvents. Event handlers run in the middle of a step and may change that state, so it is
 * checked again after they return.
 */
#include "platform/Animation.h"

#include "platform/IAnimationTarget.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

void Animation::AddClip(AnimationClipPtr c) {
    if (!c) return;
    for (auto& existing : clips) {
        if (existing->name == c->name) {
            existing = std::move(c);
            return;
        }
    }
    clips.push_back(std::move(c));
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    // The default clip is found even when it is not in the list, and wins over a listed clip of
    // the same name.
    if (clip && clip->name == name) return clip;
    for (const auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(std::string_view clipName) {
    AnimationClipPtr c = GetClip(clipName);
    if (!c) {
        WiringError("Animation on '" + GetGameObject()->name + "' has no clip named '" +
                    std::string(clipName) + "'.");
        return false;
    }
    return Play(c);
}

bool Animation::Play(const AnimationClipPtr& c) {
    if (!c) return false;
    playing = c;
    currentTime = 0;
    // Lets the first step include time 0; later steps exclude their start, so an event at 0 would
    // otherwise be skipped.
    firstAdvance = true;
    Sample(*c, 0);
    return true;
}

void Animation::Stop() {
    playing = nullptr;
}

void Animation::OnEnable() {
    GetRuntime().AddAdvancer(this);
    registered = true;
}

void Animation::OnDisable() {
    if (registered) GetRuntime().RemoveAdvancer(this);
    registered = false;
    // Enabling the component again therefore does not resume the old clip.
    playing = nullptr;
}

void Animation::Start() {
    if (playAutomatically && clip && !playing) Play();
}

void Animation::Sample(const AnimationClip& c, float t) {
    GameObject* self = GetGameObject();
    for (const AnimationBinding& b : c.bindings) {
        GameObject* target = b.path.empty() ? self : self->Find(b.path);
        if (!target) continue;
        float v = b.curve.Evaluate(t);
        Transform& tr = target->transform;
        switch (b.property) {
            case AnimatedProperty::LOCAL_POSITION_X:
                tr.localPosition.x = v;
                break;
            case AnimatedProperty::LOCAL_POSITION_Y:
                tr.localPosition.y = v;
                break;
            case AnimatedProperty::ROTATION:
                tr.localRotation = v;
                break;
            case AnimatedProperty::SCALE_X:
                tr.localScale.x = v;
                break;
            case AnimatedProperty::SCALE_Y:
                tr.localScale.y = v;
                break;
            case AnimatedProperty::SCALE:
                tr.localScale.x = tr.localScale.y = v;
                break;
            default:
                for (const auto& comp : target->Components())
                    if (auto* t2 = dynamic_cast<IAnimationTarget*>(comp.get()))
                        t2->SetAnimatedValue(b.property, v);
                break;
        }
    }
}

void Animation::FireEvents(const AnimationClip& c, float from, float to, bool includeFrom) {
    for (const AnimationEvent& e : c.events) {
        // An event on the border of two steps fires once: at 0.5, it belongs to the step from 0.2
        // to 0.5, not to the one from 0.5 to 0.8.
        bool inside = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!inside) continue;
        bool handled = false;
        GameObject* self = GetGameObject();
        for (size_t i = 0; i < self->Components().size(); ++i)
            handled |= self->Components()[i]->ReceiveAnimationEvent(e.function);
        if (!handled)
            WiringError("Animation event '" + e.function + "' on '" + self->name + "' has no receiver.");
        // A handler may have stopped this clip or started another.
        if (playing.get() != &c || !IsActiveAndEnabled()) return;
    }
}

void Animation::Advance(float gameDeltaTime, float realDeltaTime) {
    if (!playing || !IsActiveAndEnabled()) return;
    AnimationClipPtr c = playing;  // keeps the clip alive through event handlers
    float dt = useRealTime ? realDeltaTime : gameDeltaTime;
    float from = currentTime;
    bool includeFrom = firstAdvance;
    firstAdvance = false;
    float to = from + dt;
    // A looping clip of length 0 must not enter the loop below, which would subtract 0 forever.
    if (c->loop && c->length > 0) {
        while (to >= c->length) {
            FireEvents(*c, from, c->length, includeFrom);
            // Starting another clip has reset currentTime, which must not be overwritten with this
            // clip's time.
            if (playing != c) return;
            // With length 1, a step from 0.75 to 1.25 fires events up to 1, then those from 0 to
            // 0.25, both ends included.
            to -= c->length;
            from = 0;
            includeFrom = true;
        }
        currentTime = to;
        Sample(*c, currentTime);
        FireEvents(*c, from, to, includeFrom);
        return;
    }
    currentTime = std::min(to, c->length);
    Sample(*c, currentTime);
    FireEvents(*c, from, currentTime, includeFrom);
    // The last frame stays applied; a clip started by a handler is left playing.
    if (playing == c && to >= c->length) playing = nullptr;
}

}  // namespace zd
