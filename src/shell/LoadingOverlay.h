#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/IAnimationTarget.h"

namespace zd {

// The transition overlay's look for now: one flat colour over the whole window, faded by the
// overlay's clips through ALPHA. Drawn above the world and the interface; nothing while clear.
class LoadingOverlay : public Component, public IAnimationTarget {
  public:
    static constexpr int DRAW_ORDER = 1000;

    Color color = Color::FromBytes(24, 28, 48);
    float alpha = 0;

    bool SetAnimatedValue(AnimatedProperty property, float value) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zd
