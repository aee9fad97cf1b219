#pragma once
#include <cstdint>

#include "platform/Key.h"
#include "platform/Vector2.h"

namespace zd {

// One raw input event in a neutral form, as a backend reads it from the platform (or a test
// scripts it). Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    enum class Kind : uint8_t {
        MOUSE_MOVE,
        MOUSE_DOWN,
        MOUSE_UP,
        FINGER_DOWN,
        FINGER_MOVE,
        FINGER_UP,
        CANCEL_ALL,  // the app lost the input (focus lost, sent to the background)
        BACK,        // the phone's back key, Escape on desktop
        KEY_DOWN,    // a key or pad button went down (a held key's repeats are not sent)
        KEY_UP,
        STICK,  // the left stick now stands at `position`, each axis -1..1, +y up
        WHEEL,  // the mouse wheel turned by `position` notches, +y away from the player, +x right
    };
    Kind kind = Kind::MOUSE_MOVE;
    int button = 0;      // mouse events: 0 primary, 1 secondary, 2 middle
    int64_t finger = 0;  // finger events: the device's id of the finger
    Vector2 position;
    Key key = Key::COUNT;  // key events
};

}  // namespace zd
