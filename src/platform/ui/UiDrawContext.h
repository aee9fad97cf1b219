#pragma once
#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace zd {

// What a graphic needs to add its draw commands: the list, the canvas-to-window mapping and
// the clip in force. Scratch commands are reused so that a steady frame allocates nothing.
class UiDrawContext {
  public:
    DrawList* out = nullptr;
    float scale = 1;         // window pixels per canvas unit
    float screenHeight = 0;  // window pixels
    Rect clip;               // window pixels, origin top-left
    DrawText text;           // scratch for AddText

    Vector2 ToWindow(Vector2 canvasPoint) const {
        return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale};
    }
    // A canvas rectangle (origin lower-left) as a window rectangle (origin top-left).
    Rect ToWindow(Rect canvasRect) const;
    // Whether a window rectangle shows at all inside the clip.
    bool Visible(Rect windowRect) const;
    // A quad over a canvas rectangle; `source` is the texel rectangle (origin top-left).
    void AddQuad(Rect canvasRect, const TexturePtr& texture, Rect source, Color color);

    static Rect Intersect(Rect a, Rect b);
};

}  // namespace zd
