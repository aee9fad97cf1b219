/*
 * Answers the game's input queries from the InputState and the interface hooks of the current
 * Runtime. It stores nothing itself, so an answer is as fresh as the state last written there. An
 * index, button or key out of range gives a default Touch or false, not an error.
 */
#include "platform/Input.h"

#include "platform/Runtime.h"

namespace zd {
namespace {
const InputState& State() {
    return Runtime::Current().input;
}
bool InRange(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
Vector2 Input::PointerPosition() {
    return State().pointerPosition;
}
bool Input::GetPointerButton(int b) {
    return InRange(b) && State().buttonHeld[static_cast<size_t>(b)];
}
bool Input::GetPointerButtonDown(int b) {
    return InRange(b) && State().buttonPressed[static_cast<size_t>(b)];
}
bool Input::GetPointerButtonUp(int b) {
    return InRange(b) && State().buttonReleased[static_cast<size_t>(b)];
}
bool Input::BackPressed() {
    return State().backPressed;
}
bool Input::GetKey(Key key) {
    // The range test must come first: Key::COUNT is a valid enum value but lies one past the
    // array.
    return KeyIndex(key) < kKeyCount && State().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
    return KeyIndex(key) < kKeyCount && State().keyPressed[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return KeyIndex(key) < kKeyCount && State().keyReleased[KeyIndex(key)];
}
Vector2 Input::Stick() {
    return State().stick;
}
bool Input::IsPointerOverGameObject(int fingerId) {
    const auto& hit = Runtime::Current().pointerOverInterface;
    // The hook may be unset; then no finger counts as over the interface.
    return hit ? hit(fingerId) : false;
}
bool Input::IsInterfaceModal() {
    const auto& taken = Runtime::Current().interfaceTakesScreen;
    return taken ? taken() : false;
}

}  // namespace zd
