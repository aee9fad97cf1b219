#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Rect.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class UiDrawContext;

// A text drawn every frame straight in window pixels, on top of every canvas, with no
// rectangle hierarchy: for readouts such as a frame-time display. Update `text` and `rect`
// from any component; the label draws what they hold when the frame is drawn.
class ImmediateLabel : public UiBehaviour {
  public:
    std::string text;
    Rect rect;            // window pixels, origin top-left
    float fontSize = 24;  // window pixels
    Color color = Color::White();
    bool bold = false;
    TextAlign align = TextAlign::LEFT;
    TextVerticalAlign verticalAlign = TextVerticalAlign::TOP;
    bool wrap = false;

    void Emit(UiDrawContext& context) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zd
