#include "platform/Random.h"

#include <cmath>
#include <random>

namespace zd {
namespace {

// std::mt19937's output is fixed by the standard; the distributions are not, so the ones
// below are our own.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// For what only looks random: how often it draws depends on the frame rate, so it must not
// share the game's stream, or a seeded game would deal other colours at another frame rate.
std::mt19937& LooksGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

float UnitFloat(std::mt19937& generator) {
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

Vector3 InsideUnitSphereOf(std::mt19937& generator) {
    for (;;) {
        // One draw per statement: argument evaluation order differs between compilers.
        float x = UnitFloat(generator) * 2 - 1;
        float y = UnitFloat(generator) * 2 - 1;
        float z = UnitFloat(generator) * 2 - 1;
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
    LooksGenerator().seed(seed ^ 0x9e3779b9u);
}

int Random::Range(int n) {
    if (n <= 0) return 0;
    const uint64_t span = static_cast<uint64_t>(n);
    // Draws at or above the last whole multiple of n would favour the low values.
    const uint64_t limit = (uint64_t{1} << 32) / span * span;
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(draw % span);
}

float Random::Value() {
    return UnitFloat(Generator());
}

float Random::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding can land on max itself.
    if (min < max && value >= max) value = std::nextafter(max, min);
    return value;
}

Vector3 Random::InsideUnitSphere() {
    return InsideUnitSphereOf(Generator());
}

Vector3 Random::LooksInsideUnitSphere() {
    return InsideUnitSphereOf(LooksGenerator());
}

}  // namespace zd
