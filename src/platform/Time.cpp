/*
 * Reads and sets the clocks held in the current runtime's TimeState; nothing is stored here.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace zd {

float Time::DeltaTime() {
    const TimeState& t = Runtime::Current().time;
    // Code shared by frame updates and fixed steps thus gets the right step length in both.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().time.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Runtime::Current().time.fixedDeltaTime;
}
float Time::TimeScale() {
    return Runtime::Current().time.timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    Runtime::Current().time.timeScale = std::max(0.0f, scale);
}
double Time::GameTime() {
    return Runtime::Current().time.time;
}
double Time::RealTime() {
    return Runtime::Current().time.realTime;
}
int64_t Time::FrameCount() {
    return Runtime::Current().time.frameCount;
}

}  // namespace zd
