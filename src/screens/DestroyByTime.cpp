/*
 * Runs one coroutine that waits out `lifeTime` and then has the runtime destroy the object.
 */
#include "screens/DestroyByTime.h"

#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace zd {

void DestroyByTime::Start() {
    StartCoroutine(DestroyCo());
}

Coroutine DestroyByTime::DestroyCo() {
    co_await WaitForSeconds(lifeTime);
    GetRuntime().Destroy(GetGameObject());
}

}  // namespace zd
