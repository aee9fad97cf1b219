#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/InputState.h"
#include "platform/PointerEvent.h"

namespace zd {

// Turns the raw events of a frame into the frame's InputState: touches with phases, and the
// pointer. The primary mouse button acts as finger 0; touch fingers get the lowest finger id
// not in use. The pointer follows the mouse, or the first finger down when it is a touch, whose
// contact is then the primary button. A finger that goes down and up within one frame is
// reported BEGAN in that frame and ENDED in the next, so no press is lost. Keys and pad buttons
// are held from their down to their up; one pressed and released within a frame is reported
// pressed (and held) in that frame and released in the next, like a finger. A pad's B is also
// the back key. Losing the input releases every key and centres the stick.
class InputTranslator {
  public:
    InputTranslator() { fingers.reserve(10); }

    void Feed(const PointerEvent& event);
    // Writes this frame's input into `state` and starts collecting the next frame.
    void Apply(InputState& state);

  private:
    struct Finger {
        bool mouse = false;
        int64_t source = 0;
        int id = 0;
        Vector2 position;
        bool began = false, moved = false, ended = false, canceled = false;
        bool reported = false;  // its ENDED or CANCELED went out
    };
    Finger* FindLive(bool mouse, int64_t source);
    void Begin(bool mouse, int64_t source, Vector2 position);
    int FreeId() const;
    void Press(int button);
    void Release(int button);
    void KeyDown(Key key);
    void KeyUp(Key key);

    std::vector<Finger> fingers;
    bool pointerIsTouch = false;
    int64_t pointerFinger = 0;  // the touch that drives the pointer, while pointerIsTouch
    Vector2 pointerPosition;
    std::array<bool, 3> held{};
    std::array<bool, 3> pressed{};
    std::array<bool, 3> released{};
    bool back = false;
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyPressed{};
    std::array<bool, kKeyCount> keyReleased{};
    std::array<bool, kKeyCount> keyUpLate{};  // let go in the frame it went down
    Vector2 stick;
    Vector2 wheel;  // turned since the last frame
};

}  // namespace zd
