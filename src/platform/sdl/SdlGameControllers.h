#pragma once
#include <functional>
#include <vector>

#include "platform/PointerEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace zd {

// The game controllers through SDL's game-controller layer: each one is opened when it is
// plugged in (those present at start come as plug-ins too) and closed when pulled out, and
// its buttons and left stick become the game's neutral key and stick events. A: PAD_A, B:
// PAD_B (the back key too), X: PAD_X, Y: PAD_Y, Start: PAD_START, the d-pad: PAD_LEFT ..
// PAD_DOWN. With several controllers the stick last moved counts; pulling a controller out
// lets go of its buttons.
class SdlGameControllers {
  public:
    explicit SdlGameControllers(std::function<void(const PointerEvent&)> feed);
    ~SdlGameControllers();
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    // Takes the controller events among SDL's; false for any other event.
    bool HandleEvent(const SDL_Event& event);
    int Count() const { return static_cast<int>(pads.size()); }

    // -1..1 from SDL's axis value, inside the stick's rest zone 0.
    static float AxisValue(int raw);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int instance = -1;
        std::vector<Key> held;
        float x = 0, y = 0;
    };
    Pad* Find(int instance);
    void Open(int deviceIndex);
    void Close(int instance);
    void Send(PointerEvent::Kind kind, Key key);
    void SendStick(const Pad& pad);

    std::function<void(const PointerEvent&)> feed;
    std::vector<Pad> pads;
    bool started = false;
};

}  // namespace zd
