#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Key.h"
#include "platform/Touch.h"
#include "platform/Vector2.h"

namespace zd {

// The input of one frame in a neutral form: the backend (SDL or scripted) fills it once per
// frame; the game reads it through Input. Screen positions are pixels, origin bottom-left.
struct InputState {
    std::vector<Touch> touches;
    Vector2 pointerPosition;
    std::array<bool, 3> buttonHeld{};      // 0 primary, 1 secondary, 2 middle
    std::array<bool, 3> buttonPressed{};   // went down this frame
    std::array<bool, 3> buttonReleased{};  // went up this frame
    bool backPressed = false;              // the phone's back key (Escape, a pad's B)
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyPressed{};   // went down this frame
    std::array<bool, kKeyCount> keyReleased{};  // went up this frame
    Vector2 stick;                              // a pad's left stick, each axis -1..1, +y up
    Vector2 wheel;  // the mouse wheel's turn this frame, in notches, +y away from the player
    // Text typed this frame (UTF-8) for a focused text field; a line feed means Return.
    std::string textInput;
    bool backspace = false;  // the erase key went down this frame

    // Clears the per-frame edges, keeping what is held.
    void BeginFrame() {
        buttonPressed = {};
        buttonReleased = {};
        backPressed = false;
        keyPressed = {};
        keyReleased = {};
        wheel = {};
        textInput.clear();
        backspace = false;
    }
};

}  // namespace zd
