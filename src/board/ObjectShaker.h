#pragma once
#include <functional>

#include "platform/Component.h"

namespace zd {

// Jiggles an object around the place it had when the shake began, with a new random offset
// (depth included) every `interval` fixed steps, for as long as `until` returns true; then puts
// it back and runs `postShakeAction`. Shakes stand still while the game is paused, because no
// fixed steps run then.
class ObjectShaker : public Component {
  public:
    // Returns at once; the first offset is applied before it returns. `until` is asked before
    // each offset. An `interval` below 1 counts as 1.
    void Shake(GameObject* objToShake, std::function<bool()> until, float amount, int interval,
               std::function<void()> postShakeAction = nullptr);

  private:
    Coroutine ShakeCo(GameObject* objToShake, std::function<bool()> until, float amount, int interval,
                      std::function<void()> postShakeAction);
};

}  // namespace zd
