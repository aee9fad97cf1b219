#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace zd {

class ImmediateLabel;

// A frame-time readout in the top-left corner: the frame's duration smoothed over about ten
// frames, in milliseconds and frames per second, at 2% of the screen's height.
//
// It measures real frame time, not game time: a paused game still draws frames, and game time
// that stands still would make the readout divide by zero.
class FPSDisplay : public Component {
  public:
    Color textClr = Color::White();
    float deltaTime = 0;  // smoothed, seconds

    // "16.7 ms (60 fps)"; "0.0 ms (- fps)" before the first frame.
    std::string Text() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    ImmediateLabel* label = nullptr;
};

}  // namespace zd
