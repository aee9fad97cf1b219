#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/IAdvancer.h"
#include "platform/Texture.h"
#include "platform/Vector3.h"

namespace zd {

// A burst of textured particles from the object's position: the burst effects of the board.
// Particles live in world space, move and fade over their life, and are drawn on the sorting
// layer given. Storage is reserved at Awake, so playing allocates nothing.
class ParticleSystem : public Component, public IAdvancer {
  public:
    ParticleSystem() : Component(DrawKind::PARTICLES) {}
    TexturePtr mainTexture;  // the texture of the effect's material
    int burstCount = 14;
    float startLifetime = 0.55f;                       // seconds; each particle gets 60%..100% of it
    float startSpeedMin = 1.2f, startSpeedMax = 3.2f;  // world units per second
    float startSize = 0.28f, endSize = 0.08f;          // world units
    float gravity = -5.0f;                             // world units per second squared along y
    float shapeRadius = 0.15f;                         // particles start inside this circle
    float spinSpeed = 180;                             // degrees per second, random sign
    // Each particle starts at a random angle; off, they start upright (and with no spin stay
    // so, which software renderers draw much faster).
    bool randomStartRotation = true;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};  // colour over lifetime: start -> end
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;
    bool playOnAwake = false;
    bool useRealTime = false;
    uint32_t seed = 0;  // 0: a different pattern each play

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0, life = 1;
        float rotation = 0, spin = 0;
    };

    // Emits one burst (after clearing what is still alive).
    void Play();
    void Stop();  // removes every particle
    bool IsPlaying() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

    void Advance(float gameDeltaTime, float realDeltaTime) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float NextRandom();  // [0, 1)
    std::vector<Particle> particles;
    uint32_t rng = 0x9e3779b9u;
    bool registered = false;
};

}  // namespace zd
