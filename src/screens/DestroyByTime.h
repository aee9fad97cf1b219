#pragma once
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace zd {

// Removes its own object `lifeTime` seconds of game time after the object starts.
class DestroyByTime : public Component {
  public:
    float lifeTime = 1;

  protected:
    void Start() override;

  private:
    Coroutine DestroyCo();
};

}  // namespace zd
