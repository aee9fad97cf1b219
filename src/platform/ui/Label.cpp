/*
 * Turns a label's text, style and frame into one window-pixel text entry in the draw list,
 * skipping text that is empty, transparent or outside the visible area.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiDrawContext.h"

namespace zd {

void Label::Emit(UiDrawContext& context, const RectTransform::Frame& frame, float alpha) {
    if (text.empty()) return;
    Color c = DrawColor(alpha);
    if (c.a <= 0) return;
    Rect box = context.ToWindow(frame.CanvasRect());
    if (!context.Visible(box)) return;
    float unitsToPixels = std::fabs(frame.scale.y) * context.scale;
    // This scratch entry is reused, so a field not set here would keep whatever was last written
    // to it.
    DrawText& t = context.text;
    t.text = text;  // keeps the scratch string's capacity
    t.pixelSize = std::max(fontSize * unitsToPixels, minPixelSize);
    t.bold = bold;
    t.color = c;
    t.box = box;
    t.align = align;
    t.verticalAlign = verticalAlign;
    t.wrap = wrap;
    t.outline = outlineColor;
    t.outline.a *= alpha;
    t.outlineWidth = outlineColor.a > 0 ? outlineWidth * unitsToPixels : 0;
    context.out->AddText(t);
}

}  // namespace zd
