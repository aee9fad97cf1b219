#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace zd {

class ParticleSystem;
class SpriteRenderer;

// The look of one pooled burst effect. The board only activates the effect, hands it the burst
// texture of the bubble's type and plays its particles; every type has its own copy of the same
// white particle, so the texture tells the type. This then gives the particles that type's
// colour over their life (a bright tint fading out in the bubble's own colour), and the bubble
// itself swells and fades where it was, as it pops. It runs before the effect is first drawn:
// bursts happen in fixed steps, which come before Update.
class BurstEffect : public Component {
  public:
    struct Entry {
        TexturePtr texture;
        Color start;
        Color end;
        SpritePtr bubble;
    };
    std::vector<Entry> entries;       // one per bubble type
    SpriteRenderer* flash = nullptr;  // shows the popping bubble
    float flashSeconds = 0.16f;
    float flashStartScale = 1.0f, flashEndScale = 1.35f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    const Entry* Find(const Texture* texture) const;
    ParticleSystem* particles = nullptr;
    const Texture* tinted = nullptr;
    bool armed = false;
    float flashAge = -1;  // below 0: no flash showing
};

}  // namespace zd
