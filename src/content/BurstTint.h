#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Texture.h"

namespace zd {

class ParticleSystem;

// Colours a pooled burst effect after the bubble that burst. The board only hands the effect
// the burst texture of the bubble's type; every type has its own copy of the same white
// particle, so the texture tells the type, and this gives the particles that type's colour
// over their life (a bright tint fading out in the bubble's own colour). Runs before the
// effect is first drawn: bursts happen in fixed steps, which come before Update.
class BurstTint : public Component {
  public:
    struct Entry {
        TexturePtr texture;
        Color start;
        Color end;
    };
    std::vector<Entry> entries;  // one per bubble type

  protected:
    void Awake() override;
    void Update() override;

  private:
    ParticleSystem* particles = nullptr;
    const Texture* tinted = nullptr;
};

}  // namespace zd
