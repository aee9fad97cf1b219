#pragma once
#include <string_view>
#include <vector>

#include "platform/DrawList.h"
#include "platform/IBackend.h"
#include "platform/InputState.h"
#include "platform/Runtime.h"

namespace zd::test {

// A backend for tests: each frame reads the scripted `next` state (applied after the frame
// has cleared its edges, as a real backend's poll is), and drawing keeps the frame's draw
// list. After a frame, the edges (presses, releases, typed text) are gone, lifted fingers
// are removed and the others rest (STATIONARY) until moved again.
class ScriptedInput : public IBackend {
  public:
    explicit ScriptedInput(Runtime& runtime) : runtime(runtime) { runtime.SetBackend(this); }
    ~ScriptedInput() override {
        if (runtime.Backend() == this) runtime.SetBackend(nullptr);
    }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    InputState next;
    DrawList frame;  // the last frame's draw list
    int draws = 0;

    // The mouse (primary button); screen pixels, origin bottom-left.
    void MouseMove(Vector2 p) { next.pointerPosition = p; }
    void MouseDown(Vector2 p) {
        next.pointerPosition = p;
        next.buttonHeld[0] = true;
        next.buttonPressed[0] = true;
    }
    void MouseUp(Vector2 p) {
        next.pointerPosition = p;
        next.buttonHeld[0] = false;
        next.buttonReleased[0] = true;
    }

    void TouchBegin(int fingerId, Vector2 p) { SetTouch(fingerId, TouchPhase::BEGAN, p); }
    void TouchMove(int fingerId, Vector2 p) { SetTouch(fingerId, TouchPhase::MOVED, p); }
    void TouchEnd(int fingerId, Vector2 p) { SetTouch(fingerId, TouchPhase::ENDED, p); }
    void TouchCancel(int fingerId, Vector2 p) { SetTouch(fingerId, TouchPhase::CANCELED, p); }

    void Type(std::string_view text) { next.textInput.append(text); }
    void Backspace() { next.backspace = true; }

    void PollInput(InputState& input) override {
        input = next;
        next.BeginFrame();
        std::erase_if(next.touches, [](const Touch& t) {
            return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
        });
        for (Touch& t : next.touches) t.phase = TouchPhase::STATIONARY;
    }
    void Draw(Runtime& r) override {
        r.BuildDrawList(frame);
        ++draws;
    }

  private:
    void SetTouch(int fingerId, TouchPhase phase, Vector2 p) {
        for (Touch& t : next.touches) {
            if (t.fingerId == fingerId) {
                t.phase = phase;
                t.position = p;
                return;
            }
        }
        next.touches.push_back({fingerId, phase, p});
    }

    Runtime& runtime;
};

}  // namespace zd::test
