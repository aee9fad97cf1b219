#pragma once
#include "platform/Vector2.h"

namespace zd {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

// One finger on the screen this frame; positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    Vector2 position;
};

}  // namespace zd
