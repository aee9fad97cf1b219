/*
 * Plays scripted input into the runtime and keeps the draw list it builds, without a window. The
 * helpers for fingers, keys and the stick all queue frames through QueueEvents, and PollInput
 * takes one frame from the front at each call. Event frames pass through the translator, while
 * state frames replace the input outright.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace zd {

PointerEvent HeadlessBackend::Finger(PointerEvent::Kind kind, Vector2 position, int64_t finger) {
    PointerEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    return e;
}

void HeadlessBackend::QueueEvents(std::vector<PointerEvent> events) {
    // The empty second member leaves `state` unset, which is how PollInput recognizes an event
    // frame.
    frames.push_back({std::move(events), {}});
}

void HeadlessBackend::QueueState(const InputState& state) {
    frames.push_back({{}, state});
}

void HeadlessBackend::Press(Vector2 position, int64_t finger) {
    QueueEvents({Finger(PointerEvent::Kind::FINGER_DOWN, position, finger)});
}

// The start point itself is not queued: from x = 0 to 10 over 4 frames gives 2.5, 5, 7.5 and 10. A
// count below 1 still queues one move, straight to the end.
void HeadlessBackend::Drag(Vector2 from, Vector2 to, int frameCount, int64_t finger) {
    frameCount = std::max(1, frameCount);
    for (int i = 1; i <= frameCount; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(frameCount);
        QueueEvents({Finger(PointerEvent::Kind::FINGER_MOVE, from + (to - from) * u, finger)});
    }
}

void HeadlessBackend::Release(Vector2 position, int64_t finger) {
    QueueEvents({Finger(PointerEvent::Kind::FINGER_UP, position, finger)});
}

void HeadlessBackend::Tap(Vector2 position, int64_t finger) {
    Press(position, finger);
    Release(position, finger);
}

void HeadlessBackend::Hold(int frameCount) {
    // Empty frames hold a place in the queue, delaying whatever is queued next.
    for (int i = 0; i < frameCount; ++i) QueueEvents({});
}

void HeadlessBackend::PressBack() {
    PointerEvent e;
    e.kind = PointerEvent::Kind::BACK;
    QueueEvents({e});
}

void HeadlessBackend::PressKey(Key key) {
    PointerEvent e;
    e.kind = PointerEvent::Kind::KEY_DOWN;
    e.key = key;
    QueueEvents({e});
}

void HeadlessBackend::ReleaseKey(Key key) {
    PointerEvent e;
    e.kind = PointerEvent::Kind::KEY_UP;
    e.key = key;
    QueueEvents({e});
}

void HeadlessBackend::TapKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

void HeadlessBackend::MoveStick(Vector2 at) {
    PointerEvent e;
    e.kind = PointerEvent::Kind::STICK;
    e.position = at;
    QueueEvents({e});
}

void HeadlessBackend::PollInput(InputState& input) {
    if (frames.empty()) {
        // Applied even without events, so that the translator can carry held input into this
        // frame.
        translator.Apply(input);
        return;
    }
    Frame frame = std::move(frames.front());
    frames.pop_front();
    if (frame.state) {
        // The translator sees nothing of this frame and keeps the state left by earlier events.
        input = *frame.state;
        return;
    }
    for (const auto& e : frame.events) translator.Feed(e);
    translator.Apply(input);
}

void HeadlessBackend::Draw(Runtime& runtime) {
    runtime.BuildDrawList(drawList);
    ++framesDrawn;
}

}  // namespace zd
