/*
 * Works out where interface elements lie by combining anchors, pivots and scales from the
 * outermost canvas down to the element. A Frame pairs a rectangle in local coordinates with the
 * offset and scale that take it to canvas units, and the canvas, window and hit-test queries are
 * built on it. Nothing is cached: a query walks the parents again, so a changed anchor or scale
 * counts at once, at a cost that grows with depth.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace zd {
namespace {

// An element scaled to zero has no inverse mapping; 0 stands in for the quotient so that no
// infinity or NaN spreads.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

struct Walk {
    RectTransform::Frame frame;
    bool inCanvas = false;
};

Vector2 ScreenCanvasSize(const GameObject* o) {
    Runtime* rt = o ? &o->GetRuntime() : Runtime::CurrentOrNull();
    if (!rt) return {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    return Canvas::CanvasSize(rt->screenWidth, rt->screenHeight);
}

// Recurses to the root first, then applies rectangles on the way back down. Once `inCanvas` is
// set, a nested canvas is laid out by its own RectTransform like other elements. An object without
// one passes its parent's frame on.
Walk WalkTo(const GameObject* o, Vector2 canvasSize) {
    if (!o) return {RectTransform::RootFrame(canvasSize), false};
    Walk w = WalkTo(o->Parent(), canvasSize);
    // The outermost canvas fills the screen whatever its own rectangle says.
    if (!w.inCanvas && UiSystem::CanvasOf(*o)) return {RectTransform::RootFrame(canvasSize), true};
    if (RectTransform* rt = UiSystem::RectOf(*o)) w.frame = rt->ChildFrame(w.frame);
    return w;
}

}  // namespace

Vector2 RectTransform::Frame::ToLocal(Vector2 canvas) const {
    return {SafeDivide(canvas.x - offset.x, scale.x), SafeDivide(canvas.y - offset.y, scale.y)};
}

// A negative scale swaps the corners, hence the minimum and absolute values.
Rect RectTransform::Frame::CanvasRect() const {
    Vector2 a = ToCanvas({rect.x, rect.y});
    Vector2 b = ToCanvas({rect.XMax(), rect.YMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

RectTransform::Frame RectTransform::RootFrame(Vector2 canvasSize) {
    Frame f;
    f.rect = {0, 0, canvasSize.x, canvasSize.y};
    return f;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent) const {
    const Rect& p = parent.rect;
    Vector2 anchorLow{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 anchorHigh{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // With a parent 200 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is 180, the
    // pivot lands at 100 and the rectangle starts at 10.
    Vector2 size{anchorHigh.x - anchorLow.x + sizeDelta.x, anchorHigh.y - anchorLow.y + sizeDelta.y};
    Vector2 pivotPoint{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x + anchoredPosition.x + nudge.x,
                       anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y + anchoredPosition.y + nudge.y};
    Vector3 s = GetTransform().localScale;
    Frame f;
    f.rect = {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
    // Local points scale about the pivot, then go through the parent's mapping.
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Chosen so that the pivot maps to the same canvas point with or without the element's own
    // scale: pivot 100 and scale 2 under an unscaled parent give offset -100, and -100 + 100 * 2
    // is 100 again.
    f.offset = {parent.offset.x + pivotPoint.x * parent.scale.x - pivotPoint.x * f.scale.x,
                parent.offset.y + pivotPoint.y * parent.scale.y - pivotPoint.y * f.scale.y};
    return f;
}

RectTransform::Frame RectTransform::FrameOf(const GameObject* object) {
    return WalkTo(object, ScreenCanvasSize(object)).frame;
}

RectTransform::Frame RectTransform::GetFrame() const {
    return FrameOf(GetGameObject());
}

// The canvas size comes from this object because the parent may be null, in which case the result
// is the root frame.
RectTransform::Frame RectTransform::ParentFrame() const {
    const GameObject* o = GetGameObject();
    Vector2 size = ScreenCanvasSize(o);
    return WalkTo(o->Parent(), size).frame;
}

Rect RectTransform::CanvasRect() const {
    return GetFrame().CanvasRect();
}

Rect RectTransform::WindowRect() const {
    const Runtime& rt = GetGameObject()->GetRuntime();
    float s = Canvas::ScaleFactor(rt.screenWidth, rt.screenHeight);
    Rect r = CanvasRect();
    // Flips the y axis: in a window 1000 high at scale 2, canvas y 100 to 150 becomes a top of
    // 1000 - 300 = 700 and a height of 100.
    return {r.x * s, static_cast<float>(rt.screenHeight) - r.YMax() * s, r.width * s, r.height * s};
}

Vector2 RectTransform::RectSize() const {
    Rect r = GetFrame().rect;
    return {r.width, r.height};
}

void RectTransform::SetSize(Vector2 size) {
    Rect p = ParentFrame().rect;
    // The inverse of the size sum in ChildFrame: a width of 150 in a parent 200 wide with anchors
    // 0 and 1 stores -50. With stretched anchors the size still follows later changes of the
    // parent.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.width,
                 size.y - (anchorMax.y - anchorMin.y) * p.height};
}

void RectTransform::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Runtime& rt = GetGameObject()->GetRuntime();
    float s = Canvas::ScaleFactor(rt.screenWidth, rt.screenHeight);
    // Both spaces start at the bottom left, so unlike WindowRect this needs the scale but no flip.
    return CanvasRect().Contains(screenPoint / s);
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (RectTransform* rt = UiSystem::RectOf(*object)) return rt;
    return object->AddComponent<RectTransform>();
}

bool RectTransform::SetAnimatedValue(AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::ANCHORED_X:
            anchoredPosition.x = value;
            return true;
        case AnimatedProperty::ANCHORED_Y:
            anchoredPosition.y = value;
            return true;
        // False tells the caller that the property is not handled here; the rectangle stays as it
        // was.
        default:
            return false;
    }
}

}  // namespace zd
