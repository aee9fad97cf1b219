/*
 * Simulates bursts of particles: Play fills the vector, Advance moves the particles and drops the
 * expired ones, and SizeAt and ColorAt work out the looks from age alone. OnEnable registers the
 * system with the runtime for advancing, and OnDisable undoes that.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Runtime.h"

namespace zd {
namespace {
uint32_t playCounter = 0;
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and local so effects do not disturb the game's seeded random numbers
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(rng >> 8) / 16777216.0f;
}

void ParticleSystem::Awake() {
    particles.reserve(static_cast<size_t>(std::max(0, burstCount)));
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    GetRuntime().AddAdvancer(this);
    registered = true;
}

void ParticleSystem::OnDisable() {
    if (registered) GetRuntime().RemoveAdvancer(this);
    registered = false;
    // Enabling the object again shows nothing until Play is called.
    particles.clear();
}

void ParticleSystem::Play() {
    rng = seed ? seed : 0x9e3779b9u ^ (++playCounter * 2654435761u);
    // Xorshift turns zero into zero for ever, so the state must not start there.
    if (rng == 0) rng = 1;
    particles.clear();
    Vector3 origin = GetTransform().Position();
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        float a = NextRandom() * 2 * std::numbers::pi_v<float>;
        // The square root spreads starts evenly over the area: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the circle.
        float r = std::sqrt(NextRandom()) * shapeRadius;
        Vector3 dir{std::cos(a), std::sin(a), 0};
        p.position = origin + dir * r;
        p.velocity = dir * (startSpeedMin + (startSpeedMax - startSpeedMin) * NextRandom());
        p.life = startLifetime * (0.6f + 0.4f * NextRandom());
        const float turn = NextRandom();  // drawn either way, so a seed gives the same burst
        p.rotation = randomStartRotation ? turn * 360 : 0;
        p.spin = spinSpeed * (NextRandom() < 0.5f ? -1.0f : 1.0f);
        particles.push_back(p);
    }
}

void ParticleSystem::Stop() {
    particles.clear();
}

float ParticleSystem::SizeAt(const Particle& p) const {
    // A particle without a positive life counts as finished, which also avoids dividing by zero.
    float u = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * u;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    float u = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    return Color::Lerp(startColor, endColor, u);
}

void ParticleSystem::Advance(float gameDeltaTime, float realDeltaTime) {
    if (particles.empty()) return;
    float dt = useRealTime ? realDeltaTime : gameDeltaTime;
    if (dt <= 0) return;
    for (auto& p : particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace zd
