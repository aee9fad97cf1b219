/*
 * Reaches the transform, runtime and scheduler through the owning object, and keeps OnEnable and
 * OnDisable paired when a component is switched on or off.
 */
#include "platform/Component.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

Transform& Component::GetTransform() const {
    return gameObject->transform;
}

Runtime& Component::GetRuntime() const {
    return gameObject->GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && gameObject && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value || destroyed) return;
    enabled = value;
    if (value) {
        // Before Awake, or under an inactive object, only the enabled flag changes. enableNotified
        // is set ahead of the callback, so a SetEnabled(false) made inside OnEnable still runs
        // OnDisable.
        if (awoken && !enableNotified && gameObject->ActiveInHierarchy()) {
            enableNotified = true;
            OnEnable();
        }
    } else if (enableNotified) {
        enableNotified = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // The component's own enabled flag is not tested: a disabled component on an active object can
    // still start a routine.
    if (!gameObject || destroyed || !gameObject->ActiveInHierarchy()) {
        Log::Error("A routine could not be started because the object '" +
                   (gameObject ? gameObject->name : "") + "' is not active.");
        return {};
    }
    return GetRuntime().Scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle routine) {
    if (gameObject) GetRuntime().Scheduler().Stop(routine);
}

void Component::StopAllCoroutines() {
    if (gameObject) GetRuntime().Scheduler().StopAll(this);
}

}  // namespace zd
