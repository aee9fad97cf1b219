/*
 * Copies start and end colours to the particle system from the entry matching its texture.
 */
#include "content/BurstTint.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

namespace zd {

void BurstTint::Awake() {
    particles = GetComponent<ParticleSystem>();
}

void BurstTint::Update() {
    if (!particles || particles->mainTexture.get() == tinted) return;
    // Remembered even when no entry matches, so the search runs once per texture change.
    tinted = particles->mainTexture.get();
    for (const Entry& e : entries) {
        if (e.texture.get() != tinted) continue;
        particles->startColor = e.start;
        particles->endColor = e.end;
        return;
    }
}

}  // namespace zd
