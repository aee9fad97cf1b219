#pragma once

namespace zd {

// Something the frame loop advances after Update and the routines, before drawing:
// animation players, tweens, particle systems. Register with Runtime::AddAdvancer.
class IAdvancer {
  public:
    virtual ~IAdvancer() = default;
    virtual void Advance(float gameDeltaTime, float realDeltaTime) = 0;
};

}  // namespace zd
