#pragma once

namespace zd {

class Runtime;
struct InputState;

// What the frame loop needs from a platform: this frame's input, and drawing the frame.
class IBackend {
  public:
    virtual ~IBackend() = default;
    virtual void PollInput(InputState& input) = 0;
    virtual void Draw(Runtime& runtime) = 0;
};

}  // namespace zd
