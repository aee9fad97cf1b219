#pragma once
#include "platform/IAnimationTarget.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/ui/UiBehaviour.h"

namespace zd {

class GameObject;

// The rectangle of an interface element, laid out in its parent's rectangle:
//   anchorMin / anchorMax  corners of the anchor box, as fractions (0..1) of the parent's rect;
//   sizeDelta              the element's size minus the anchor box's size;
//   anchoredPosition       offset of the pivot from the pivot's point in the anchor box;
//   pivot                  the point of the element (0..1 of its rect) that is placed.
// Canvas units have their origin at the canvas's lower-left corner, y up. The object's
// transform scale (x, y) scales the element and its children about the pivot; its position
// and rotation are not used by the interface. An object without a RectTransform inside a
// canvas takes its parent's rectangle.
class RectTransform : public UiBehaviour, public IAnimationTarget {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    // Drawn and hit this far (canvas units of the parent) from where the anchors and any
    // layout put it: a shake that no layout undoes.
    Vector2 nudge;

    // Maps an element's local coordinates (its parent's coordinates before the element's own
    // scale) to canvas units, with the element's rectangle in local coordinates.
    struct Frame {
        Rect rect;
        Vector2 offset;
        Vector2 scale{1, 1};
        Vector2 ToCanvas(Vector2 local) const {
            return {offset.x + local.x * scale.x, offset.y + local.y * scale.y};
        }
        Vector2 ToLocal(Vector2 canvas) const;
        Rect CanvasRect() const;
    };
    // The frame of a canvas of the given size (canvas units).
    static Frame RootFrame(Vector2 canvasSize);
    // This element's frame inside its parent's.
    Frame ChildFrame(const Frame& parent) const;
    // Walks up to the canvas (or to the screen when there is none).
    Frame GetFrame() const;
    // The parent rectangle's frame, as used by ChildFrame.
    Frame ParentFrame() const;
    static Frame FrameOf(const GameObject* object);

    Rect CanvasRect() const;  // canvas units, origin lower-left
    Rect WindowRect() const;  // window pixels, origin top-left (as draw lists use)
    // Width and height in the element's own units (before scale).
    Vector2 RectSize() const;
    // Sets sizeDelta so that the element has this size with its current anchors.
    void SetSize(Vector2 size);
    // Anchors to the parent's edges with no margin: the element fills its parent.
    void FillParent();
    // Whether a screen point (pixels, origin bottom-left) lies inside the element.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    bool SetAnimatedValue(AnimatedProperty property, float value) override;
    Role UiRole() const override { return Role::RECT_TRANSFORM; }
};

}  // namespace zd
