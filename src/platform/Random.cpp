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

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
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
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding can land on max itself.
    if (min < max && value >= max) value = std::nextafter(max, min);
    return value;
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // One draw per statement: argument evaluation order differs between compilers.
        float x = Value() * 2 - 1;
        float y = Value() * 2 - 1;
        float z = Value() * 2 - 1;
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

}  // namespace zd
