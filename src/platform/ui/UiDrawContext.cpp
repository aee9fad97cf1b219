/*
 * Maps canvas rectangles to window pixels, drops those outside the clip and appends the rest to
 * the draw list as quads.
 */
#include "platform/ui/UiDrawContext.h"

#include <algorithm>

namespace zd {

// The canvas top edge becomes the window y. With scale 2 and height 600, y 10 and height 20 give y
// 540 and height 40.
Rect UiDrawContext::ToWindow(Rect r) const {
    return {r.x * scale, screenHeight - r.YMax() * scale, r.width * scale, r.height * scale};
}

bool UiDrawContext::Visible(Rect w) const {
    return w.width > 0 && w.height > 0 && w.x < clip.XMax() && w.XMax() > clip.x && w.y < clip.YMax() &&
           w.YMax() > clip.y;
}

void UiDrawContext::AddQuad(Rect canvasRect, const TexturePtr& texture, Rect source, Color color) {
    Rect w = ToWindow(canvasRect);
    if (!Visible(w)) return;
    DrawQuad q;
    q.texture = texture;
    q.source = source;
    q.corners = {Vector2{w.x, w.y}, Vector2{w.XMax(), w.y}, Vector2{w.XMax(), w.YMax()},
                 Vector2{w.x, w.YMax()}};
    q.color = color;
    out->AddQuad(q);
}

// Rectangles that don't overlap give zero width or height, never a negative size.
Rect UiDrawContext::Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace zd
