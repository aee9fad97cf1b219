#pragma once
#include <string>

#include "platform/DrawList.h"
#include "platform/ui/Graphic.h"

namespace zd {

// A text drawn in its rectangle. Sizes are reference units (they scale with the canvas).
// Labels let the pointer through unless `raycastTarget` is set.
class Label : public Graphic {
  public:
    Label() {
        raycastTarget = false;
        color = Color::FromBytes(50, 50, 50);
    }

    std::string text;
    float fontSize = 24;
    // The smallest size in window pixels the text is drawn at, so that a caption stays readable
    // on a small screen (0: none).
    float minPixelSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::CENTER;
    TextVerticalAlign verticalAlign = TextVerticalAlign::MIDDLE;
    bool wrap = true;
    Color outlineColor = Color::Clear();  // drawn when its alpha is above 0
    float outlineWidth = 0;

    void Emit(UiDrawContext& context, const RectTransform::Frame& frame, float alpha) override;
};

}  // namespace zd
