/*
 * Gathers raw pointer, key, stick and wheel events and turns them into one InputState per frame.
 * Feed updates what is held and records what changed; Apply copies both out, clears the changes
 * and carries over the releases that must wait a frame. Each contact is a Finger that Begin adds,
 * Feed marks as moved, ended or canceled, and Apply reports with one phase per frame until its end
 * has gone out. Feed a frame's events first, then call Apply once.
 */
#include "platform/InputTranslator.h"

#include <algorithm>
#include <cmath>

namespace zd {

// The mouse flag is part of the match because a touch may also have source 0. Ended and canceled
// contacts are passed over, so a source that goes down again gets a new Finger while the old one
// awaits its report.
InputTranslator::Finger* InputTranslator::FindLive(bool mouse, int64_t source) {
    for (auto& f : fingers)
        if (f.mouse == mouse && f.source == source && !f.ended && !f.canceled) return &f;
    return nullptr;
}

// With ids 0 and 2 in use this gives 1. A finger that has ended keeps its id until Apply removes
// it.
int InputTranslator::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; }))
            return id;
}

void InputTranslator::Begin(bool mouse, int64_t source, Vector2 position) {
    // A down without the up that should have come before it ends the old contact first.
    if (Finger* old = FindLive(mouse, source)) old->ended = true;
    Finger f;
    f.mouse = mouse;
    f.source = source;
    // Chosen before the push: once in the list, the new finger's default id 0 would itself count
    // as taken.
    f.id = FreeId();
    f.position = position;
    f.began = true;
    fingers.push_back(f);
}

// The caller must pass 0 to 2. A repeated press is ignored, so `pressed` marks only a real change
// from up to down.
void InputTranslator::Press(int button) {
    if (held[button]) return;
    held[button] = true;
    pressed[button] = true;
}

void InputTranslator::Release(int button) {
    if (!held[button]) return;
    held[button] = false;
    released[button] = true;
}

void InputTranslator::KeyDown(Key key) {
    const size_t k = KeyIndex(key);
    if (k >= kKeyCount) return;
    // Tested before keyHeld is set, so a repeated down event for a held button does not go back
    // again.
    if (key == Key::PAD_B && !keyHeld[k]) back = true;
    if (keyHeld[k]) return;
    keyHeld[k] = true;
    keyPressed[k] = true;
    keyUpLate[k] = false;
}

void InputTranslator::KeyUp(Key key) {
    const size_t k = KeyIndex(key);
    if (k >= kKeyCount || !keyHeld[k]) return;
    // A tap shorter than a frame still shows as a press: its release waits for the next frame.
    if (keyPressed[k]) {
        keyUpLate[k] = true;
        return;
    }
    keyHeld[k] = false;
    keyReleased[k] = true;
}

void InputTranslator::Feed(const PointerEvent& e) {
    using Kind = PointerEvent::Kind;
    const bool validButton = e.button >= 0 && e.button < 3;
    switch (e.kind) {
        case Kind::MOUSE_MOVE:
            if (!pointerIsTouch) pointerPosition = e.position;
            // An event at the same position does not count as movement, so the finger stays
            // STATIONARY.
            if (Finger* f = FindLive(true, 0); f && !(f->position == e.position)) {
                f->position = e.position;
                f->moved = true;
            }
            break;
        case Kind::MOUSE_DOWN:
            // While a touch drives the pointer it owns button 0, and mouse buttons must not
            // disturb it.
            if (!validButton || pointerIsTouch) break;
            pointerPosition = e.position;
            Press(e.button);
            if (e.button == 0) Begin(true, 0, e.position);
            break;
        case Kind::MOUSE_UP:
            if (!validButton || pointerIsTouch) break;
            pointerPosition = e.position;
            Release(e.button);
            if (e.button == 0)
                if (Finger* f = FindLive(true, 0)) {
                    f->position = e.position;
                    f->ended = true;
                }
            break;
        case Kind::FINGER_DOWN:
            Begin(false, e.finger, e.position);
            // Takes the pointer only when neither another touch nor the mouse's primary button has
            // it. When that finger lifts, others still down do not inherit the pointer; the next
            // finger to go down does.
            if (!pointerIsTouch && !held[0]) {
                pointerIsTouch = true;
                pointerFinger = e.finger;
                pointerPosition = e.position;
                Press(0);
            }
            break;
        case Kind::FINGER_MOVE:
            if (Finger* f = FindLive(false, e.finger); f && !(f->position == e.position)) {
                f->position = e.position;
                f->moved = true;
            }
            if (pointerIsTouch && pointerFinger == e.finger) pointerPosition = e.position;
            break;
        case Kind::FINGER_UP:
            if (Finger* f = FindLive(false, e.finger)) {
                f->position = e.position;
                f->ended = true;
            }
            if (pointerIsTouch && pointerFinger == e.finger) {
                pointerPosition = e.position;
                pointerIsTouch = false;
                Release(0);
            }
            break;
        case Kind::CANCEL_ALL:
            // A finger that had already ended still reports ENDED, not CANCELED.
            for (auto& f : fingers)
                if (!f.ended) f.canceled = true;
            for (int b = 0; b < 3; ++b) Release(b);
            pointerIsTouch = false;
            for (size_t k = 0; k < kKeyCount; ++k)
                if (keyHeld[k]) {
                    // A key that went down in this frame stays held and is released in the next,
                    // so its press is still seen; one held for longer is released now.
                    keyHeld[k] = keyPressed[k];
                    keyReleased[k] = !keyPressed[k];
                    keyUpLate[k] = keyPressed[k];
                }
            stick = {};
            break;
        case Kind::KEY_DOWN:
            KeyDown(e.key);
            break;
        case Kind::KEY_UP:
            KeyUp(e.key);
            break;
        case Kind::STICK:
            stick = {std::clamp(e.position.x, -1.0f, 1.0f), std::clamp(e.position.y, -1.0f, 1.0f)};
            // NaN passes through clamp and is the only value unequal to itself; it centres the
            // stick. An infinite axis has already become -1 or 1.
            if (!(stick.x == stick.x) || !(stick.y == stick.y)) stick = {};
            break;
        case Kind::BACK:
            back = true;
            break;
        case Kind::WHEEL:
            // Turns add up until Apply, so events of 1 and 2 notches give 3; a single non-finite
            // value would spoil the sum.
            if (std::isfinite(e.position.x) && std::isfinite(e.position.y)) wheel = wheel + e.position;
            break;
    }
}

void InputTranslator::Apply(InputState& state) {
    state.touches.clear();
    for (auto& f : fingers) {
        Touch t{f.id, TouchPhase::STATIONARY, f.position};
        // Checked first, so a finger that went down and up within the frame shows BEGAN now and
        // its end next time. The position is already the latest, so the movement is dropped with
        // it.
        if (f.began) {
            t.phase = TouchPhase::BEGAN;
            f.began = false;
            f.moved = false;
        } else if (f.canceled) {
            t.phase = TouchPhase::CANCELED;
            f.reported = true;
        } else if (f.ended) {
            t.phase = TouchPhase::ENDED;
            f.reported = true;
        } else if (f.moved) {
            t.phase = TouchPhase::MOVED;
            f.moved = false;
        }
        state.touches.push_back(t);
    }
    // A finger whose end was reported is forgotten; its id is free from the next frame on.
    std::erase_if(fingers, [](const Finger& f) { return f.reported; });

    state.pointerPosition = pointerPosition;
    state.buttonHeld = held;
    state.buttonPressed = pressed;
    state.buttonReleased = released;
    state.backPressed = back;
    state.keyHeld = keyHeld;
    state.keyPressed = keyPressed;
    state.keyReleased = keyReleased;
    state.stick = stick;
    state.wheel = wheel;
    wheel = {};
    pressed = {};
    released = {};
    back = false;
    keyPressed = {};
    keyReleased = {};
    // Must follow the copy and the clearing above: it prepares the next frame, and clearing
    // afterwards would lose these releases.
    for (size_t k = 0; k < kKeyCount; ++k)
        if (keyUpLate[k]) {
            keyUpLate[k] = false;
            keyHeld[k] = false;
            keyReleased[k] = true;
        }
}

}  // namespace zd
