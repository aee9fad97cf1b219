#pragma once
#include <vector>

#include "levels/ColorToBubbleType.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace zd {

class ParticleSystem;
class SpriteRenderer;

// The look of one pooled burst effect. The board only activates the effect, hands it the burst
// texture of the bubble's type (from the colour table) and plays its particles; each type has
// its own texture, so the texture tells the type. This then colours the particles over their
// life after that type's burst gradient (a bright tint fading out in the bubble's own colour),
// and the bubble itself swells and fades where it was, as it pops. It runs before the effect is first drawn:
// bursts happen in fixed steps, which come before Update.
class BurstEffect : public Component {
  public:
    // The particles' colour runs from start to end over a particle's life, multiplying the
    // texture.
    struct Entry {
        TexturePtr texture;
        Color start;
        Color end;
        SpritePtr bubble;
    };
    // For a colour table entry whose texture is a white particle already tinted with its
    // gradient's first colour: what remains of the gradient is laid over that tint, so the
    // particles show the gradient's first colour at their start and its last at their end.
    static Entry ForTintedTexture(const ColorToBubbleType& colour, SpritePtr bubble);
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
