#pragma once
#include <cstdint>

#include "platform/Vector3.h"

namespace zd {

// The game's one random source. It is seeded from the system at first use; tests seed it to
// replay a sequence. The same seed gives the same numbers on every platform.
class Random {
  public:
    static void Seed(uint32_t seed);

    // Uniform in [0, n); 0 when n <= 0.
    static int Range(int n);
    // Uniform in [0, 1).
    static float Value();
    // Uniform between min and max (max itself excluded when min < max).
    static float Range(float min, float max);
    // Uniform in the unit ball.
    static Vector3 InsideUnitSphere();
    // The same from a stream of its own, for looks alone (a shake): drawing from it never
    // changes the game's numbers.
    static Vector3 LooksInsideUnitSphere();
};

}  // namespace zd
