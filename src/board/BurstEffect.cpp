/*
 * Colours a pooled particle burst and animates a popping sprite on top of it. OnEnable arms the
 * flash, and Update starts it in the first frame that finds the particles playing. Update also
 * applies the entry matching the particles' texture, but only when that texture changes.
 */
#include "board/BurstEffect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace zd {

BurstEffect::Entry BurstEffect::ForTintedTexture(const ColorToBubbleType& colour, SpritePtr bubble) {
    const ColorGradient& g = colour.bubbleBurstFXGradient;
    const Color first = g.Evaluate(0), last = g.Evaluate(1);
    auto over = [](float to, float from) { return from > 0 ? std::clamp(to / from, 0.0f, 1.0f) : 1.0f; };
    return {colour.texture,
            {1, 1, 1, first.a},
            {over(last.r, first.r), over(last.g, first.g), over(last.b, first.b), last.a},
            std::move(bubble)};
}

void BurstEffect::Awake() {
    particles = GetComponent<ParticleSystem>();
    if (flash) flash->SetEnabled(false);
}

void BurstEffect::OnEnable() {
    armed = true;  // the board plays the particles right after activating the effect
}

const BurstEffect::Entry* BurstEffect::Find(const Texture* texture) const {
    for (const Entry& e : entries)
        if (e.texture.get() == texture) return &e;
    return nullptr;
}

void BurstEffect::Update() {
    if (!particles) return;
    if (particles->mainTexture.get() != tinted) {
        tinted = particles->mainTexture.get();
        if (const Entry* e = Find(tinted)) {
            particles->startColor = e->start;
            particles->endColor = e->end;
            if (flash) flash->sprite = e->bubble;
        }
    }
    if (armed && particles->IsPlaying()) {
        armed = false;
        flashAge = 0;
    }
    if (!flash) return;
    // An age of -1 means idle. A flashSeconds of 0 also ends here, before the division below.
    if (flashAge < 0 || flashAge >= flashSeconds) {
        flash->SetEnabled(false);
        flashAge = -1;
        return;
    }
    const float u = std::clamp(flashAge / flashSeconds, 0.0f, 1.0f);
    // The growth eases out: at u = 0.5 it is 75% done, so 1.0 to 1.35 gives 1.2625.
    const float s = flashStartScale + (flashEndScale - flashStartScale) * (1 - (1 - u) * (1 - u));
    flash->SetEnabled(true);
    flash->GetTransform().localScale = {s, s, 1};
    flash->color = {1, 1, 1, 1 - u};
    flashAge += Time::DeltaTime();
}

}  // namespace zd
