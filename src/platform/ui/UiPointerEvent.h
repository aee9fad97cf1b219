#pragma once
#include "platform/Vector2.h"

namespace zd {

// One pointer (a finger or the mouse) as the interface's handlers see it.
struct UiPointerEvent {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;  // the finger id, or kMouse
    Vector2 position;        // screen pixels, origin bottom-left
    Vector2 pressPosition;   // where the current press began
    Vector2 delta;           // movement since the pointer's previous frame
    float scale = 1;         // window pixels per canvas unit
    Vector2 wheel;           // OnScroll: notches turned, +y away from the player

    Vector2 CanvasPosition() const { return position / scale; }
    Vector2 CanvasDelta() const { return delta / scale; }
};

}  // namespace zd
