#pragma once
#include <cstdint>

namespace zd {

// The clocks of one runtime, sampled once per frame.
struct TimeState {
    double time = 0;       // game time: advances by the frame time times the time scale
    double realTime = 0;   // always advances
    double fixedTime = 0;  // game time reached by the fixed steps
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    // A frame longer than this (the phone slept, a debugger stopped) counts as this long,
    // so a single frame never runs hundreds of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace zd
