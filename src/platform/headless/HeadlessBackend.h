#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "platform/DrawList.h"
#include "platform/IBackend.h"
#include "platform/InputState.h"
#include "platform/InputTranslator.h"
#include "platform/PointerEvent.h"

namespace zd {

// The backend of tests and tools: no window. Input is scripted as a queue of frames, one taken
// per Step; a frame with nothing queued has no new events (held fingers stay STATIONARY).
// Scripted events go through the same translation as a device's, so phases and the pointer
// behave as on a phone. Each frame's draw list is built and kept for inspection.
class HeadlessBackend : public IBackend {
  public:
    // A frame with these raw events.
    void QueueEvents(std::vector<PointerEvent> events);
    // A frame whose input is exactly `state` (bypassing the translation).
    void QueueState(const InputState& state);

    // Screen pixels, origin bottom-left. `finger` is the scripted finger's device id; the first
    // finger down also drives the pointer's primary button.
    void Press(Vector2 position, int64_t finger = 0);
    // Moves the finger from `from` to `to` over `frames` frames (the last one at `to`).
    void Drag(Vector2 from, Vector2 to, int frames, int64_t finger = 0);
    void Release(Vector2 position, int64_t finger = 0);
    // Press in one frame, release in the next.
    void Tap(Vector2 position, int64_t finger = 0);
    void Hold(int frames);  // frames with no new events
    void PressBack();
    // A key or pad button: down in one frame (held until its release), up in another; a tap is
    // down in one frame and up in the next.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TapKey(Key key);
    // The pad's left stick moved to `at` (each axis -1..1, +y up).
    void MoveStick(Vector2 at);
    size_t QueuedFrames() const { return frames.size(); }

    void PollInput(InputState& input) override;
    void Draw(Runtime& runtime) override;

    const DrawList& LastDrawList() const { return drawList; }
    int FramesDrawn() const { return framesDrawn; }

  private:
    struct Frame {
        std::vector<PointerEvent> events;
        std::optional<InputState> state;
    };
    static PointerEvent Finger(PointerEvent::Kind kind, Vector2 position, int64_t finger);

    std::deque<Frame> frames;
    InputTranslator translator;
    DrawList drawList;
    int framesDrawn = 0;
};

}  // namespace zd
