#pragma once

namespace zd {

struct InputState;

// Input made by the program rather than a device, such as a bot's finger: every frame, after
// the device's input has been read and before any component sees it, it may add to it.
class IInputSource {
  public:
    virtual ~IInputSource() = default;
    virtual void AddInput(InputState& input) = 0;
};

}  // namespace zd
