#pragma once
#include <cstddef>
#include <cstdint>

namespace zd {

// The keys and game-controller buttons the game reads, in a form no backend owns. The pad's
// directions are its d-pad; its left stick comes as an axis pair (InputState::stick).
enum class Key : uint8_t {
    LEFT,
    RIGHT,
    UP,
    DOWN,
    SPACE,
    RETURN,
    S,
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_START,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_UP,
    PAD_DOWN,
    COUNT
};

constexpr size_t kKeyCount = static_cast<size_t>(Key::COUNT);

constexpr size_t KeyIndex(Key key) {
    return static_cast<size_t>(key);
}

}  // namespace zd
