#pragma once
#include "platform/Key.h"
#include "platform/Touch.h"
#include "platform/Vector2.h"

namespace zd {

// This frame's input of the current runtime. On desktop the left mouse button acts as one
// finger (id 0); the pointer follows the mouse or the first finger.
class Input {
  public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static Vector2 PointerPosition();
    static bool GetPointerButton(int button);      // held
    static bool GetPointerButtonDown(int button);  // pressed this frame
    static bool GetPointerButtonUp(int button);    // released this frame
    static bool BackPressed();
    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame
    // A game controller's left stick, each axis -1..1 (+x right, +y up); centred without one.
    static Vector2 Stick();
    // Whether the pointer or the given finger (-1: the pointer) is over an interface element.
    static bool IsPointerOverGameObject(int fingerId = -1);
    // Whether a popup or an overlay takes the whole screen, as it takes every touch: the keys
    // and the pad then belong to it, and what lies under it leaves them alone.
    static bool IsInterfaceModal();
};

}  // namespace zd
