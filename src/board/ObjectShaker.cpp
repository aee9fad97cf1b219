/*
 * Shakes an object from a coroutine stepped by fixed updates, which ends when the caller's
 * condition turns false.
 */
#include "board/ObjectShaker.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace zd {

void ObjectShaker::Shake(GameObject* objToShake, std::function<bool()> until, float amount, int interval,
                         std::function<void()> postShakeAction) {
    if (!objToShake) return;
    StartCoroutine(ShakeCo(objToShake, std::move(until), amount, interval, std::move(postShakeAction)));
}

Coroutine ObjectShaker::ShakeCo(GameObject* objToShake, std::function<bool()> until, float amount,
                                int interval, std::function<void()> postShakeAction) {
    // Each offset is added to this saved position rather than to the current one, so the offsets
    // do not add up to a drift.
    const Vector3 start = objToShake->transform.Position();
    // With an empty `until` the loop is skipped, yet postShakeAction still runs.
    while (until && until()) {
        objToShake->transform.SetPosition(start + Random::LooksInsideUnitSphere() * amount);
        // At least one step per offset: with none the loop would never yield.
        int steps = 0;
        do {
            co_await WaitForFixedUpdate();
            ++steps;
        } while (steps < interval);
    }
    objToShake->transform.SetPosition(start);
    if (postShakeAction) postShakeAction();
}

}  // namespace zd
