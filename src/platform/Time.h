#pragma once
#include <cstdint>

namespace zd {

// The current runtime's clocks, in the shape game code expects.
class Time {
  public:
    // Frame time in game time (the fixed step length inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double RealTime();
    static int64_t FrameCount();
};

}  // namespace zd
